/*
 * Runs every handler under a catch-all that prints any exception to stderr, then runs the
 * registered after-handler work the same way; a flag stops that work from running again when it
 * reaches Guarded itself.
 */
#include "event_guard.h"

#include <cstdio>
#include <exception>

namespace platform {
namespace {
std::function<void()>& AfterEveryHandler()
{
    static std::function<void()> work;
    return work;
}
bool gRunningAfterWork = false;

void Run(const char* where, const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Almanorvique: %s: %s\n", where, e.what());
    } catch (...) {
        std::fprintf(stderr, "Almanorvique: %s: unexpected failure\n", where);
    }
}
} // namespace

void Guarded(const char* where, const std::function<void()>& handler)
{
    Run(where, handler);
    // An empty function skips the work; while the work runs, nested Guarded calls run only their
    // own handler, and the flag always resets because Run catches everything.
    if (!AfterEveryHandler() || gRunningAfterWork)
        return;
    gRunningAfterWork = true;
    Run("after an event", AfterEveryHandler());
    gRunningAfterWork = false;
}

void SetAfterEveryHandler(std::function<void()> work) { AfterEveryHandler() = std::move(work); }

} // namespace platform
