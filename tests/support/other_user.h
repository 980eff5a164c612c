// Acting as another local user in a test: a real second user id, reached from root.
#pragma once

#include <functional>
#include <string>
#include <vector>

// A user id no account on the test machine has.
inline constexpr unsigned kOtherUser = 54321;
inline constexpr unsigned kThirdUser = 54322;

// True when this process may take other user ids (it runs as root).
bool canActAsOtherUsers();

// Runs `body` in a child process that has become `uid` (and group `uid`, no supplementary
// groups); its return value is the child's exit code. -1 when the child did not exit normally.
int runAsUser(unsigned uid, const std::function<int()>& body);

// Runs a program as `uid` through setpriv, with this process's environment; its exit code and
// standard output.
int runProgramAsUser(unsigned uid, const std::vector<std::string>& command, std::string* output = nullptr);
