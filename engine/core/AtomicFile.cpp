/*
 * Saves text by write and rename, and reports a failed step as a message.
 */
#include "engine/core/AtomicFile.h"

#include <fstream>
#include <system_error>

namespace ws {

std::string writeFileAtomically(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Flushing first brings buffered write errors into the check below; leaving the block
        // closes the file before the rename.
        out.flush();
        if (!out) return "cannot write " + temp.string();
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::string error = "cannot replace " + path.string() + ": " + ec.message();
        // Reuses ec, so the message is built before this.
        std::filesystem::remove(temp, ec);
        return error;
    }
    return {};
}

}  // namespace ws
