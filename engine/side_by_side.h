// Running two pieces of work at once, safely under any failure.
#pragma once

#include <exception>
#include <system_error>
#include <thread>
#include <utility>

namespace quenvar {

/// Runs `side` on a thread of its own while `main` runs on this one, and
/// returns when both have ended. When no thread can be started, both run
/// here, one after the other. An exception of either (std::bad_alloc when
/// memory runs out) passes to the caller once both have ended: a thread is
/// never left running, nor joinable while the stack unwinds, which would
/// end the process.
template <class Side, class Main>
void RunSideBySide(Side&& side, Main&& main) {
  std::exception_ptr side_error;
  auto guarded_side = [&]() noexcept {
    try {
      side();
    } catch (...) {
      side_error = std::current_exception();
    }
  };
  std::thread thread;
  try {
    thread = std::thread(guarded_side);
  } catch (const std::system_error&) {
    guarded_side();  // no thread to be had: run it here first
  } catch (const std::bad_alloc&) {
    guarded_side();
  }
  std::exception_ptr main_error;
  try {
    main();
  } catch (...) {
    main_error = std::current_exception();
  }
  if (thread.joinable()) thread.join();
  if (main_error) std::rethrow_exception(main_error);
  if (side_error) std::rethrow_exception(side_error);
}

}  // namespace quenvar
