/*
 * Runs a tool through the shell and turns its results into values a test can compare. RunTool
 * collects the exit code and all output, Printed picks one number out of that output, and ReadPng
 * and ReadLines load files by path.
 */
#include "ToolRun.h"

#include <png.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/TempDir.h"

namespace tooltest {

namespace {

// Single quotes keep the shell from expanding anything; an inner quote closes the string, adds an
// escaped quote and reopens it, so a'b becomes 'a'\''b'.
std::string Quoted(const std::string& arg) {
    std::string q = "'";
    for (char c : arg) {
        if (c == '\'') {
            q += "'\\''";
        } else {
            q += c;
        }
    }
    return q + "'";
}

}  // namespace

ToolResult RunTool(const std::string& tool, const std::vector<std::string>& args) {
    TempDir scratch;
    const std::string outPath = scratch.File("out");
    std::string command = "timeout 120 " + Quoted(tool);
    for (const std::string& a : args) {
        command += ' ' + Quoted(a);
    }
    // The order matters: stderr is pointed at stdout only after stdout goes to the file.
    command += " > " + Quoted(outPath) + " 2>&1";
    ToolResult result;
    const int status = std::system(command.c_str());
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(outPath);
    std::stringstream text;
    text << in.rdbuf();
    result.out = text.str();
    return result;
}

double Printed(const ToolResult& result, const std::string& name) {
    std::istringstream lines(result.out);
    std::string line;
    while (std::getline(lines, line)) {
        // The added space stops a longer name with the same beginning from matching. The first
        // match wins; none gives -1.
        if (line.rfind(name + ' ', 0) == 0) {
            return std::strtod(line.c_str() + name.size() + 1, nullptr);
        }
    }
    return -1.0;
}

Picture ReadPng(const std::string& path) {
    Picture picture;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&png, path.c_str()) == 0) {
        return picture;
    }
    // Must be set before PNG_IMAGE_SIZE, which works out the buffer size from the format.
    png.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(png));
    if (png_image_finish_read(&png, nullptr, bytes.data(), 0, nullptr) == 0) {
        png_image_free(&png);
        return picture;
    }
    picture.width = static_cast<int>(png.width);
    picture.height = static_cast<int>(png.height);
    picture.rgb.resize(static_cast<std::size_t>(picture.width) * picture.height);
    for (std::size_t i = 0; i < picture.rgb.size(); ++i) {
        picture.rgb[i] = static_cast<std::uint32_t>(bytes[3 * i]) << 16 |
                         static_cast<std::uint32_t>(bytes[3 * i + 1]) << 8 | bytes[3 * i + 2];
    }
    return picture;
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace tooltest
