#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zendalo {

/// A child process, started without a shell and fed through its standard input.
class Process {
public:
    /// The first word is looked up on PATH. Throws when the program cannot be started.
    explicit Process(const std::vector<std::string>& words);
    /// Ends a child that is still running.
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    void Write(std::string_view bytes);
    /// Closes the input and waits. Throws unless the program succeeded.
    void Finish();

    static void Run(const std::vector<std::string>& words) { Process(words).Finish(); }
    /// Starts a program that may outlive us.
    static void Launch(const std::vector<std::string>& words);

private:
    std::string name;
    int id = 0;
    int input = -1;

    int CloseAndWait();
};

}  // namespace zendalo
