// A helper process for the named-object and window-message tests. It runs the steps given
// as arguments in order and prints one line per result, flushed at once:
//   create-mutex NAME OWNED EVERYONE   mutex created | mutex existed | error CODE
//   open-mutex NAME                    mutex opened | error CODE
//   wait-mutex MS                      wait signalled | wait abandoned | wait timeout | wait failed
//   release-mutex                      released | error CODE
//   create-event NAME MANUAL INITIAL   event created | event existed | error CODE
//   open-event NAME                    event opened | error CODE
//   set-event                          set | error CODE
//   wait-event MS                      wait ...
//   register-window CLASS CAPTION      window HANDLE (hex)
//   receive MS                         message MSG WPARAM LPARAM SENDERPID | front | none
//   find-window CLASS CAPTION          found HANDLE | none
//   post MSG WPARAM LPARAM             posted | error CODE   (to the window last found)
//   bring                              posted | error CODE   (the same)
//   atom NAME                          atom NUMBER
//   hold                               holding, then sleeps until killed
#include "platform/error.h"
#include "platform/sync.h"
#include "platform/windows.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

std::string errorLine() { return "error " + std::to_string(platform::lastError()); }

std::string waitLine(platform::WaitResult result) {
  switch (result) {
    case platform::WaitResult::Signalled: return "wait signalled";
    case platform::WaitResult::Abandoned: return "wait abandoned";
    case platform::WaitResult::Timeout: return "wait timeout";
    default: return "wait failed";
  }
}

std::uint64_t number(const char* text, int base = 10) { return std::strtoull(text, nullptr, base); }

}  // namespace

int main(int argc, char** argv) {
  platform::Mutex mutex;
  platform::Event event;
  platform::MessageWindow window;
  platform::WindowHandle found = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string step = argv[i];
    auto arg = [&](int k) -> const char* {
      if (i + k >= argc) {
        say("missing argument for " + step);
        std::exit(2);
      }
      return argv[i + k];
    };
    if (step == "create-mutex") {
      bool existed = false;
      mutex = platform::createMutex(arg(1), number(arg(2)) != 0, number(arg(3)) != 0, &existed);
      say(mutex ? (existed ? "mutex existed" : "mutex created") : errorLine());
      i += 3;
    } else if (step == "open-mutex") {
      mutex = platform::openMutex(arg(1));
      say(mutex ? "mutex opened" : errorLine());
      i += 1;
    } else if (step == "wait-mutex") {
      say(waitLine(mutex.wait(static_cast<std::uint32_t>(number(arg(1))))));
      i += 1;
    } else if (step == "release-mutex") {
      say(mutex.release() ? "released" : errorLine());
    } else if (step == "create-event") {
      bool existed = false;
      event = platform::createEvent(arg(1), number(arg(2)) != 0, number(arg(3)) != 0, false, &existed);
      say(event ? (existed ? "event existed" : "event created") : errorLine());
      i += 3;
    } else if (step == "open-event") {
      event = platform::openEvent(arg(1));
      say(event ? "event opened" : errorLine());
      i += 1;
    } else if (step == "set-event") {
      say(event.set() ? "set" : errorLine());
    } else if (step == "wait-event") {
      say(waitLine(event.wait(static_cast<std::uint32_t>(number(arg(1))))));
      i += 1;
    } else if (step == "register-window") {
      if (window.create(arg(1), arg(2))) {
        char text[32];
        std::snprintf(text, sizeof text, "window %llx", static_cast<unsigned long long>(window.handle()));
        say(text);
      } else {
        say(errorLine());
      }
      i += 2;
    } else if (step == "receive") {
      platform::WindowEvent received;
      const int timeout = static_cast<int>(number(arg(1)));
      bool got = window.receive(received);
      if (!got && window.waitReadable(timeout)) got = window.receive(received);
      if (!got) {
        say("none");
      } else if (received.kind == platform::WindowEvent::Kind::BringToFront) {
        say("front");
      } else {
        say("message " + std::to_string(received.message) + " " + std::to_string(received.wParam) + " " +
            std::to_string(received.lParam) + " " + std::to_string(received.senderPid));
      }
      i += 1;
    } else if (step == "find-window") {
      found = platform::findWindow(arg(1), arg(2));
      char text[32];
      std::snprintf(text, sizeof text, "found %llx", static_cast<unsigned long long>(found));
      say(found ? text : "none");
      i += 2;
    } else if (step == "post") {
      say(platform::postMessage(found, static_cast<std::uint32_t>(number(arg(1))), number(arg(2)), number(arg(3)))
              ? "posted"
              : errorLine());
      i += 3;
    } else if (step == "bring") {
      say(platform::postBringToFront(found) ? "posted" : errorLine());
    } else if (step == "atom") {
      say("atom " + std::to_string(platform::registerWindowMessage(arg(1))));
      i += 1;
    } else if (step == "hold") {
      say("holding");
      for (;;) ::pause();
    } else {
      say("unknown step " + step);
      return 2;
    }
  }
  return 0;
}
