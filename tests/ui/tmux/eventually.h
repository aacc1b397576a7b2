#pragma once
// Polls pred until it holds, for up to five seconds.
#include <chrono>
#include <thread>

namespace tmuxtest {

template <class Pred>
bool eventually(Pred pred)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!pred()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

} // namespace tmuxtest
