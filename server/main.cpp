#include "server/Log.h"
#include "server/ServerOptions.h"

int main(int argc, char** argv) {
    server::ServerOptions options;
    if (auto exitCode = server::ServerOptions::parse(argc, argv, options)) {
        return *exitCode;
    }
    server::Log::setLevel(options.logLevel);
    return 0;
}
