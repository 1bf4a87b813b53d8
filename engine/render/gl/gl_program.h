#pragma once

#include "engine/core/result.h"

#include <epoxy/gl.h>
#include <string>
#include <string_view>

namespace engine::gl {

// The line every shader starts with. Shader bodies stay within what GLSL ES 3.00 and desktop
// GLSL 3.30 share, so the same text serves a phone's GL ES 3 and the desktop's GL 3.3 core.
std::string ShaderHeader();

// A linked vertex + fragment program, taken from the program binary cache where it holds one. A
// compile or link failure leaves it invalid with the driver's message in `error`.
class Program {
  public:
    Program() = default;
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    Result<> Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody);
    bool valid() const { return id_ != 0; }
    GLuint id() const { return id_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    void Use() const { glUseProgram(id_); }

  private:
    void replaceWith(GLuint program);
    GLuint id_ = 0;
};

} // namespace engine::gl
