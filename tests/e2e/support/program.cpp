/*
 * Starts a child process with pipes on its standard input and output, then exchanges newline-ended
 * text with it. Output read from the pipe collects in one buffer, from which lines are cut in
 * order. The stored exit status doubles as the mark that the child has been reaped, which decides
 * whether it may still be signalled or waited for.
 */
#include "tests/e2e/support/program.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

extern char** environ;

namespace bv::test {

namespace {
// A run that sends nothing for this long is broken; the test then fails.
constexpr int kReplyBoundMs = 60000;
}  // namespace

std::string Program::binary() {
    return std::string(BRISVANE_BINARY_DIR) + "/brisvane";
}

Program::Program(const std::vector<std::string>& args, const std::string& errFile,
                 const std::vector<std::string>& prefix) {
    // A program that died must not take the test with it on the next write.
    std::signal(SIGPIPE, SIG_IGN);
    int toChild[2], fromChild[2];
    if (::pipe2(toChild, O_CLOEXEC) != 0) return;
    if (::pipe2(fromChild, O_CLOEXEC) != 0) {
        ::close(toChild[0]);
        ::close(toChild[1]);
        return;
    }
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    // The duplicates on 0 and 1 lose close-on-exec while the original pipe ends keep it, so the
    // child holds no writer to its own input and can see its end.
    posix_spawn_file_actions_adddup2(&fa, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&fa, fromChild[1], 1);
    posix_spawn_file_actions_addopen(&fa, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> all = prefix;
    all.push_back(binary());
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers reach into the strings of `all`, which must stay unchanged until the spawn
    // returns.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], &fa, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&fa);
    ::close(toChild[0]);
    ::close(fromChild[1]);
    in_ = toChild[1];
    out_ = fromChild[0];
}

Program::~Program() {
    closeInput();
    // A child not yet waited for is killed and reaped, even if it would have ended by itself after
    // its input closed.
    if (pid_ > 0 && status_ < 0) {
        ::kill(pid_, SIGKILL);
        wait();
    }
    if (out_ >= 0) ::close(out_);
}

bool Program::send(const std::string& line) {
    if (in_ < 0) return false;
    std::string bytes = line + "\n";
    size_t done = 0;
    // A pipe may take only part of the bytes, so writing resumes after those already taken.
    while (done < bytes.size()) {
        ssize_t n = ::write(in_, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

bool Program::readLine(std::string& line) {
    for (;;) {
        if (size_t nl = buffered_.find('\n'); nl != std::string::npos) {
            line = buffered_.substr(0, nl);
            buffered_.erase(0, nl + 1);
            return true;
        }
        if (out_ < 0) return false;
        pollfd p{out_, POLLIN, 0};
        // The bound applies to each wait for more bytes, not to the whole line.
        if (::poll(&p, 1, kReplyBoundMs) <= 0) return false;
        char chunk[4096];
        ssize_t n = ::read(out_, chunk, sizeof chunk);
        // At the end of output, a last piece without a newline stays in the buffer and is not
        // returned.
        if (n <= 0) return false;
        buffered_.append(chunk, size_t(n));
    }
}

std::string Program::ask(const std::string& command, const std::string& answer) {
    if (!send(command)) return "";
    std::string line;
    // Lines before the answer are dropped and cannot be read again later.
    while (readLine(line))
        if (line.rfind(answer, 0) == 0) return line;
    return "";
}

void Program::closeInput() {
    if (in_ >= 0) ::close(in_);
    in_ = -1;
}

void Program::signal(int sig) {
    // Once reaped, the pid may belong to another process, so nothing is sent.
    if (pid_ > 0 && status_ < 0) ::kill(pid_, sig);
}

int Program::wait() {
    if (status_ >= 0 || pid_ <= 0) return status_;
    int st = 0;
    while (::waitpid(pid_, &st, 0) < 0 && errno == EINTR) {
    }
    // Exit code 3 gives 3; death by SIGKILL (9) gives 137.
    status_ = WIFEXITED(st) ? WEXITSTATUS(st) : WIFSIGNALED(st) ? 128 + WTERMSIG(st) : 255;
    return status_;
}

int Program::run(const std::vector<std::string>& args, const std::string& errFile) {
    Program p(args, errFile);
    if (!p.started()) return -1;
    p.closeInput();
    std::string line;
    // Output is drained before waiting, since a child blocked on a full pipe would never exit.
    while (p.readLine(line)) {
    }
    return p.wait();
}

}  // namespace bv::test
