#pragma once
#include <cstdint>
#include <string>
#include <vector>

/// Whole-file PNG reading and writing of 8-bit RGBA images, top row first.
class PngFile
{
public:
    /// Writes `rgba` (width × height × 4 bytes) to `path`; false with `error` set on failure.
    static bool Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                      std::string& error);
    /// Reads `path` into RGBA; false with `error` set on failure.
    static bool Read(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba,
                     std::string& error);
};
