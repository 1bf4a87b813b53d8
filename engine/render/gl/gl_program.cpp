/*
 * Builds GL programs from shader bodies, putting the platform's header before each one. A build
 * tries the binary cache first and compiles and links only on a miss, then offers the result to
 * the cache. The program's id changes only after success, so a failed rebuild keeps the earlier
 * program.
 */
#include "engine/render/gl/gl_program.h"

#include "engine/render/gl/program_binary_cache.h"

#include <vector>

namespace engine::gl {

std::string ShaderHeader() {
#if defined(TOWLINE_GLES)
    // GLSL ES gives fragment shaders no default precision for floats or shadow samplers, so both
    // are declared here.
    return "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";
#else
    return "#version 330 core\n";
#endif
}

namespace {
Result<GLuint> compile(GLenum stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one byte, so an empty log still has room for its terminator.
        std::vector<char> log(std::size_t(std::max(length, 1)));
        glGetShaderInfoLog(shader, GLsizei(log.size()), nullptr, log.data());
        glDeleteShader(shader);
        return Fail(std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                    " shader: " + log.data());
    }
    return shader;
}
} // namespace

Program::~Program() {
    if (id_) glDeleteProgram(id_);
}

Result<> Program::Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody) {
    // The cache sees the full text, header included, in both Load and Save.
    const std::string vertex = ShaderHeader() + std::string(vertexBody);
    const std::string fragment = ShaderHeader() + std::string(fragmentBody);
    const GLuint cached = glCreateProgram();
    if (ProgramBinaryCache::Load(cached, vertex, fragment)) {
        replaceWith(cached);
        return Ok();
    }
    glDeleteProgram(cached);
    const Result<GLuint> vs = compile(GL_VERTEX_SHADER, vertex);
    // A vertex failure is passed on as fs, so the one check below covers both stages.
    const Result<GLuint> fs = vs ? compile(GL_FRAGMENT_SHADER, fragment) : vs;
    if (!fs) {
        if (vs) glDeleteShader(*vs);
        return Fail("the " + std::string(name) + " shader does not compile: " + fs.error());
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, *vs);
    glAttachShader(program, *fs);
    ProgramBinaryCache::PrepareToSave(program);
    glLinkProgram(program);
    // GL keeps attached shaders alive until the program lets go of them, so deleting them here
    // leaves nothing to free later.
    glDeleteShader(*vs);
    glDeleteShader(*fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        glDeleteProgram(program);
        return Fail("the " + std::string(name) + " shader does not link: " + log);
    }
    ProgramBinaryCache::Save(program, vertex, fragment);
    replaceWith(program);
    return Ok();
}

void Program::replaceWith(GLuint program) {
    if (id_) glDeleteProgram(id_);
    id_ = program;
}

} // namespace engine::gl
