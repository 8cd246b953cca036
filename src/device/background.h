#pragma once

#include <exception>
#include <functional>

/// Slow file work done away from the frame: encoding and writing a picture, writing a downloaded file, checking a
/// stored bundle. One thread of its own runs the work in the order in which it was queued, and what is to follow it
/// runs on the main thread in a later frame. The work may touch only what it was given and the file layer; it must
/// not touch the scene (a bundle's check builds inert trees, which belong to no world).
namespace zendalo::background {

/// Called on the main thread once the work has run, with what it threw, if anything.
using Then = std::function<void(std::exception_ptr)>;

/// Queues work from the main thread.
void Queue(std::function<void()> work, Then then = {});

/// Runs the follow-ups of the work that has run, in the order in which the work was queued. Once a frame, on the
/// main thread.
void Deliver();

/// Waits until all queued work has run, and delivers its follow-ups; as the app closes, so that nothing queued is
/// lost.
void Finish();

/// For tests on a virtual clock: while held, queued work waits for RunHeld rather than going to the thread, so that
/// a run repeats exactly.
void SetHeld(bool isHeld);
/// Runs the work queued so far on the calling thread, while held.
void RunHeld();

}  // namespace zendalo::background
