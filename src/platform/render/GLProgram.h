#pragma once
#include <string>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

/// A linked GLSL program with uniform setters (requires a current GL context).
class GLProgram
{
public:
    GLProgram() = default;
    ~GLProgram();
    GLProgram(const GLProgram&) = delete;
    GLProgram& operator=(const GLProgram&) = delete;

    /// Compiles and links; false with `error` holding the compiler's log.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    /// Deletes the program now (the context must be current).
    void Release();
    /// Forgets the program without deleting it (its context is already gone).
    void Forget() { program = 0; }
    void Use() const { glUseProgram(program); }
    GLuint id() const { return program; }

    GLint Location(const char* name) const { return glGetUniformLocation(program, name); }
    void Set(const char* name, int v) const { glUniform1i(Location(name), v); }
    void Set(const char* name, float v) const { glUniform1f(Location(name), v); }
    void Set(const char* name, const glm::vec2& v) const { glUniform2f(Location(name), v.x, v.y); }
    void Set(const char* name, const glm::vec3& v) const { glUniform3f(Location(name), v.x, v.y, v.z); }
    void Set(const char* name, const glm::vec4& v) const { glUniform4f(Location(name), v.x, v.y, v.z, v.w); }
    void Set(const char* name, const glm::mat4& m) const;

private:
    GLuint program = 0;
};
