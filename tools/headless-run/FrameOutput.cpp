/*
 * Turns a finished frame into values that two runs can be compared by: a hash of the picture and a
 * line of text naming the tasks in the chain. Both only read what they are given.
 */
#include "FrameOutput.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/image/DIB.h"
#include "engine/core/TaskManager.h"
#include "play/PlayHash.h"

namespace headless {

namespace {

std::string ClassName(const Task& task) {
    const char* mangled = typeid(task).name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter. If it fails, the
    // mangled name is used.
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                 std::free);
    return status == 0 && plain ? std::string(plain.get()) : std::string(mangled);
}

}  // namespace

std::uint64_t HashBackBuffer(const DIB& image) {
    PlayHash h;
    if (!image.HasPixels()) {
        return h.Value();
    }
    for (int y = 0; y < image.Height(); ++y) {
        // Just the row's Width() pixels are hashed, four bytes each; an image without pixels gives
        // the hash of no bytes.
        h.Bytes(image.Row(y), static_cast<std::size_t>(image.Width()) * sizeof(std::uint32_t));
    }
    return h.Value();
}

std::string DescribeTasks(const TaskManager& tasks) {
    std::string text;
    for (Task* t = tasks.FirstTaskFrom(0); t != nullptr && t != tasks.Tail(); t = t->next) {
        if (!text.empty()) {
            text += ' ';
        }
        text += std::to_string(t->layer) + ':' + ClassName(*t);
        if (t->state == TaskState::Dead) {
            text += "(dead)";
        }
    }
    return text;
}

}  // namespace headless
