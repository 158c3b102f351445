/*
 * Builds the message of a content error from the parts that are filled in.
 */
#include "engine/core/ContentError.h"

#include "engine/core/Ref.h"

namespace ws {
namespace {
// File "a.json", no path, field "size" gives: a.json: field 'size': problem.
std::string format(const std::string& file, const std::string& path, const std::string& field,
                   const std::string& problem) {
    std::string m = file.empty() ? "<content>" : file;
    if (!path.empty()) m += ": object '" + path + "'";
    if (!field.empty()) m += ": field '" + field + "'";
    m += ": " + problem;
    return m;
}
}  // namespace

// The base is initialised first, so format reads the strings before they are moved.
ContentError::ContentError(std::string file, std::string objectPath, std::string field, std::string problem)
    : std::runtime_error(format(file, objectPath, field, problem)),
      file_(std::move(file)),
      objectPath_(std::move(objectPath)),
      field_(std::move(field)),
      problem_(std::move(problem)) {}

void throwDeadReference() { throw DeadReferenceError(); }

}  // namespace ws
