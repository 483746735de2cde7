#pragma once
#include <cstdint>
#include <map>

/// Gives the fingers of a touch screen small stable numbers from 1 (the
/// input state's finger ids; 0 is the mouse's pointer id), whatever large
/// ids the device uses. A number is reused once its finger has lifted.
class FingerNumbers
{
public:
    /// The number of a finger that has just touched down (a new one unless it is already down).
    int Begin(int64_t deviceFinger);
    /// The number of a finger that is down, or 0 when it is not known.
    int Find(int64_t deviceFinger) const;
    /// The number of a finger that has just lifted (0 when not known); the number becomes free.
    int End(int64_t deviceFinger);

private:
    std::map<int64_t, int> numbers;
};
