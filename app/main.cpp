/*
 * Runs the app with the parsed command line and exits with its result.
 */
#include <cstdio>

#include "app/App.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    ws::Options options;
    // A value here is the parse error; the app is then never built.
    if (auto error = ws::Options::parse(argc, argv, options)) {
        std::fprintf(stderr, "wingsuit: %s\n%s", error->c_str(), ws::Options::usage());
        return 2;
    }
    ws::App app(std::move(options));
    return app.run();
}
