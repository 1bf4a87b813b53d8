#include "engine/render/gl/gl_program.h"

#include "engine/render/gl/program_binary_cache.h"

#include <vector>

namespace engine::gl {

std::string ShaderHeader() {
#if defined(TOWLINE_GLES)
    return "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";
#else
    return "#version 330 core\n";
#endif
}

namespace {
GLuint compile(GLenum stage, const std::string& source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(std::size_t(std::max(length, 1)));
        glGetShaderInfoLog(shader, GLsizei(log.size()), nullptr, log.data());
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
} // namespace

Program::~Program() {
    if (id_) glDeleteProgram(id_);
}

bool Program::Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
                    std::string& error) {
    const std::string vertex = ShaderHeader() + std::string(vertexBody);
    const std::string fragment = ShaderHeader() + std::string(fragmentBody);
    const GLuint cached = glCreateProgram();
    if (ProgramBinaryCache::Load(cached, vertex, fragment)) {
        replaceWith(cached);
        return true;
    }
    glDeleteProgram(cached);
    const GLuint vs = compile(GL_VERTEX_SHADER, vertex, error);
    const GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragment, error) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        error = "the " + std::string(name) + " shader does not compile: " + error;
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    ProgramBinaryCache::PrepareToSave(program);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = "the " + std::string(name) + " shader does not link: " + log;
        glDeleteProgram(program);
        return false;
    }
    ProgramBinaryCache::Save(program, vertex, fragment);
    replaceWith(program);
    return true;
}

void Program::replaceWith(GLuint program) {
    if (id_) glDeleteProgram(id_);
    id_ = program;
}

} // namespace engine::gl
