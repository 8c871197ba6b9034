/*
 * Runs this same program as a child process and reads its report through a pipe. Start forks,
 * points the child's standard output at the pipe and executes the program anew. Finish reads that
 * output to its end, then reaps the child, so it is called once for each Start.
 */
#include "tests/playtest/Children.h"

#include "engine/core/Error.h"
#include "framework/core/json/JsonText.h"

#include <csignal>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Corvane::Project {

Child Start(const std::vector<std::string>& words, int networkNamespace) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw Error("No pipe for another playtest");
    const pid_t process = fork();
    if (process == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (networkNamespace >= 0 && setns(networkNamespace, CLONE_NEWNET) != 0) _exit(126);
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        std::vector<char*> argv;
        for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        execv("/proc/self/exe", argv.data());
        _exit(127);
    }
    // While this end stayed open here, Finish would wait for ever, as the pipe would not end with
    // the child.
    close(pipeEnds[1]);
    return {process, fdopen(pipeEnds[0], "r")};
}

JsonValue Finish(Child& child) {
    std::string line, last;
    for (char buffer[4096]; std::fgets(buffer, sizeof buffer, child.output);) {
        // A line longer than the buffer comes in pieces, which are joined until the line break. A
        // last line without one is not counted.
        line += buffer;
        if (line.ends_with('\n')) {
            if (line.starts_with('{')) last = line;
            line.clear();
        }
    }
    std::fclose(child.output);
    int status = 0;
    waitpid(child.process, &status, 0);
    if (last.empty()) return JsonValue::Object{{"ok", false}, {"errors", JsonValue::Array{"It ended without a word"}}};
    return ParseJson(last);
}

}
