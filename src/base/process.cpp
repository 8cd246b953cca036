#include "base/process.h"

#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <system_error>
#include <thread>
#include <utility>

namespace zendalo {

Process::Process(const std::vector<std::string>& words) : name(words.at(0)) {
    // A socket rather than a pipe: writing to a child that has died must be an error, not a signal.
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        throw std::system_error(errno, std::generic_category(), "cannot start " + name);
    }
    std::vector<char*> arguments;
    for (const std::string& word : words) arguments.push_back(const_cast<char*>(word.c_str()));
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
    const int error = posix_spawnp(&id, name.c_str(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[0]);
    input = ends[1];
    if (error != 0) {
        close(input);
        throw std::system_error(error, std::generic_category(), "cannot start " + name);
    }
}

Process::~Process() {
    if (id == 0) return;
    kill(id, SIGTERM);
    CloseAndWait();
}

void Process::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = send(input, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (count < 0 && errno != EINTR)
            throw std::system_error(errno, std::generic_category(), name + " stopped reading");
        if (count > 0) bytes.remove_prefix(count);
    }
}

int Process::CloseAndWait() {
    close(input);
    int status = 0;
    while (waitpid(id, &status, 0) < 0 && errno == EINTR) {
    }
    id = 0;
    return status;
}

void Process::Finish() {
    if (CloseAndWait() != 0) throw std::runtime_error(name + " failed");
}

void Process::Launch(const std::vector<std::string>& words) {
    Process child(words);
    close(child.input);
    std::thread([id = std::exchange(child.id, 0)] { waitpid(id, nullptr, 0); }).detach();
}

}  // namespace zendalo
