#pragma once
#include <stdexcept>
#include <string>

namespace ws {

// A problem in a content file. The message names the file, the object path
// and the field, so a content author can go straight to it.
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string objectPath, std::string field, std::string problem);
    const std::string& file() const { return file_; }
    const std::string& objectPath() const { return objectPath_; }
    const std::string& field() const { return field_; }
    const std::string& problem() const { return problem_; }

private:
    std::string file_, objectPath_, field_, problem_;
};

// Thrown when an operation uses a reference whose target is gone; the engine
// catches it at the hook that was running, logs it and carries on.
class DeadReferenceError : public std::runtime_error {
public:
    DeadReferenceError() : std::runtime_error("missing reference") {}
};

}  // namespace ws
