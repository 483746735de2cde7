/*
 * Builds a GL program from two shader sources and owns its name until Release, Forget or
 * destruction. Build compiles both stages, links them and cleans up after a failure at either
 * step, leaving the log in the caller's string.
 */
#include "platform/render/GLProgram.h"

#include <glm/gtc/type_ptr.hpp>

namespace
{
GLuint Compile(GLenum type, const char* source, std::string& error)
{
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok)
    {
        // A log longer than the buffer is cut off by GL and still ends in a zero.
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string(type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}

GLProgram::~GLProgram() { Release(); }

void GLProgram::Release()
{
    if (program) glDeleteProgram(program);
    // Zeroing the name makes a second Release, or the destructor after it, do nothing.
    program = 0;
}

bool GLProgram::Build(const char* vertexSource, const char* fragmentSource, std::string& error)
{
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs)
    {
        glDeleteShader(vs);
        return false;
    }
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL keeps attached shaders alive until the program is deleted, so they can be flagged for
    // deletion here whether or not linking worked.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok)
    {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        glDeleteProgram(program);
        program = 0;
        return false;
    }
    return true;
}

void GLProgram::Set(const char* name, const glm::mat4& m) const
{
    // glm stores columns first, as GL expects, so no transpose. The value goes to the program in
    // use, so call Use() first.
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(m));
}
