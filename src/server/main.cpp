/*
 * Reads the command line, then either creates a settings file and exits or runs the server until a
 * stop signal arrives. Exceptions end in one line on stderr and exit code 1.
 */
#include <CLI/CLI.hpp>
#include <csignal>

#include "server/server.h"

int main(int argc, char** argv) try {
    CLI::App command("The services of the Zendalo app.");
    std::string settingsFile;
    bool createsSettings = false;
    command.add_option("--settings", settingsFile, "The settings file; see docs/settings.md");
    command.add_flag("--create-settings", createsSettings,
                     "Write a settings file with fresh keys unless there is one, and exit");
    CLI11_PARSE(command, argc, argv);
    if (createsSettings) {
        zendalo::Settings::CreateIfMissing(settingsFile);
        return 0;
    }

    // Blocked before any thread starts, so that the signals come to this one.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stopSignals, signal);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    const zendalo::server::Server server(zendalo::Settings::Load(settingsFile));
    std::printf("listening on port %d\n", server.Port());
    // A piped stdout is buffered, so without this the port could stay unseen while sigwait blocks.
    std::fflush(stdout);
    int received = 0;
    // Returning from here ends the block, which destroys the server.
    sigwait(&stopSignals, &received);
} catch (const std::exception& error) {
    std::fprintf(stderr, "zendalo-server: %s\n", error.what());
    return 1;
}
