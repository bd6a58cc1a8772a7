#pragma once

#include <atomic>
#include <cstdint>

// Counts the live instances of a type, as a private base of it. Level data
// refers to itself (objects to their list and map, the hero to the game
// state), so a level dropped without Free stays alive unseen: the count
// shows it.
template <typename T>
class TLiveCount {
public:
    static int64_t Live() { return live_.load(std::memory_order_relaxed); }

protected:
    TLiveCount() noexcept { live_.fetch_add(1, std::memory_order_relaxed); }
    TLiveCount(const TLiveCount&) noexcept : TLiveCount() {}
    TLiveCount& operator=(const TLiveCount&) noexcept { return *this; }
    ~TLiveCount() { live_.fetch_sub(1, std::memory_order_relaxed); }

private:
    static inline std::atomic<int64_t> live_{0};
};
