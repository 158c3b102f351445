/*
 * Turns a vertex and a fragment source into one linked GL program, or logs the driver's message
 * and gives null. Both stages get the same version prefix, are compiled in turn and then linked;
 * the object returned owns the program and deletes it when destroyed, so a GL context must be
 * current then too.
 */
#include "engine/render/gl/ShaderProgram.h"

#include <epoxy/gl.h>

#include <vector>

#include "engine/core/Log.h"

namespace ws {

namespace {

std::string infoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // At least one zeroed char, so an empty log (length 0) still reads as a terminated, empty
    // string.
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    if (program) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return std::string(text.data());
}

GLuint compile(std::string_view name, GLenum stage, const std::string& source) {
    GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        Log::error("Shader " + std::string(name) + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                   " failed to compile: " + infoLog(s, false));
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

// GLSL wants #version ahead of any other code, so this goes first; ES fragment shaders have no
// default float precision and need one stated.
std::string ShaderProgram::prefix(bool gles) {
    return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

std::unique_ptr<ShaderProgram> ShaderProgram::build(std::string_view name, std::string_view vertexSource,
                                                    std::string_view fragmentSource, bool gles) {
    std::string head = prefix(gles);
    GLuint vs = compile(name, GL_VERTEX_SHADER, head + std::string(vertexSource));
    // Skipped after a vertex failure, so below only the vertex shader can be left to delete.
    GLuint fs = vs ? compile(name, GL_FRAGMENT_SHADER, head + std::string(fragmentSource)) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return nullptr;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Still attached, the shaders are only marked here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::error("Shader " + std::string(name) + " failed to link: " + infoLog(p, true));
        glDeleteProgram(p);
        return nullptr;
    }
    std::unique_ptr<ShaderProgram> program(new ShaderProgram());
    program->program_ = p;
    return program;
}

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

void ShaderProgram::use() const { glUseProgram(program_); }

// Asks GL at each call; -1 for a name the linked program doesn't use, which glUniform calls
// silently ignore. Setting a value needs use() first.
int ShaderProgram::uniform(const char* name) const { return glGetUniformLocation(program_, name); }

}  // namespace ws
