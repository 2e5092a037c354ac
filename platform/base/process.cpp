#include "platform/base/process.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>

extern char** environ;

namespace {

// Children are never waited for: the program does not care how they end, so
// the system reaps them instead of keeping them as zombies.
void IgnoreChildExits() {
    static const bool done = [] {
        struct sigaction action {};
        action.sa_handler = SIG_DFL;
        action.sa_flags = SA_NOCLDWAIT;
        sigemptyset(&action.sa_mask);
        return sigaction(SIGCHLD, &action, nullptr) == 0;
    }();
    (void)done;
}

}  // namespace

bool StartProgram(const std::vector<std::string>& arguments) {
    if (arguments.empty() || arguments.front().empty()) return false;
    IgnoreChildExits();
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    return posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) == 0;
}

bool RunProgram(const std::vector<std::string>& arguments) {
    if (arguments.empty() || arguments.front().empty()) return false;
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // While the system reaps children by itself (StartProgram) a wait cannot
    // tell how one ended: the default handling stands for this one child.
    struct sigaction waiting {};
    struct sigaction before {};
    waiting.sa_handler = SIG_DFL;
    sigemptyset(&waiting.sa_mask);
    sigaction(SIGCHLD, &waiting, &before);
    pid_t child = 0;
    int status = -1;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) == 0) {
        while (waitpid(child, &status, 0) == -1 && errno == EINTR) {}
    }
    sigaction(SIGCHLD, &before, nullptr);
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
