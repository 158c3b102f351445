#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace ws {

// A linked GL program. Sources are written once without a #version line; the
// prefix for desktop GL 3.3 core or OpenGL ES 3.0 is chosen when building.
class ShaderProgram {
public:
    // Logs the compile or link log, naming the program, and returns null on failure.
    static std::unique_ptr<ShaderProgram> build(std::string_view name, std::string_view vertexSource,
                                                std::string_view fragmentSource, bool gles);
    static std::string prefix(bool gles);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    unsigned id() const { return program_; }
    void use() const;
    int uniform(const char* name) const;

private:
    ShaderProgram() = default;
    unsigned program_ = 0;
};

}  // namespace ws
