#pragma once

// Runs the tools as the build made them, each under a hard time limit, and
// reads what they wrote.

#include <cstdint>
#include <string>
#include <vector>

namespace tooltest {

struct ToolResult {
    int exitCode = -1;
    std::string out;  // what it printed
};

// The tool with its arguments, given 120 seconds.
ToolResult RunTool(const std::string& tool, const std::vector<std::string>& args);

// A value the harness printed as "name value".
double Printed(const ToolResult& result, const std::string& name);

// A PNG as 0xRRGGBB pixels, rows from the top; empty when unreadable.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgb;
    std::uint32_t At(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
};
Picture ReadPng(const std::string& path);

std::vector<std::string> ReadLines(const std::string& path);

}  // namespace tooltest
