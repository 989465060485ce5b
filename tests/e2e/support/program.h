#pragma once
// The brisvane program run as a child process, driven line by line through
// its standard input (`--script -`), so that a test can stop it, signal it or
// kill it between two lines. Reads wait for the program's own output, never
// for time to pass; a long bound only keeps a broken run from hanging.
#include <sys/types.h>

#include <string>
#include <vector>

namespace bv::test {

class Program {
public:
    // Starts the program with these arguments; its error output goes to errFile.
    // A prefix runs it through another program (given with its path), e.g.
    // one that runs it as another user.
    Program(const std::vector<std::string>& args, const std::string& errFile,
            const std::vector<std::string>& prefix = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool started() const { return pid_ > 0; }
    // Writes a line (a newline is added).
    bool send(const std::string& line);
    // The next line the program printed; false at its end.
    bool readLine(std::string& line);
    // Sends a print command and returns the line that answers it (starting
    // with `answer`), "" when the program ended first. Since lines run in
    // order, an answer means every line sent before it has run.
    std::string ask(const std::string& command, const std::string& answer);
    void closeInput();
    void signal(int sig);
    // Waits for the end: the exit status, or 128 + the signal that ended it.
    int wait();

    // The path of the program built beside the tests.
    static std::string binary();
    // Runs the program to its end with a script file; its exit status.
    static int run(const std::vector<std::string>& args, const std::string& errFile);

private:
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
    std::string buffered_;
    int status_ = -1;
};

}  // namespace bv::test
