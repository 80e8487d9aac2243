#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/PlatformDialogs.h"
#include "platform/PlatformFonts.h"
#include "platform/PlatformShell.h"

// Message boxes of a headless run: every request is kept, and each is
// answered with the next scripted answer, or with the box's safe choice
// (OK, or No for a question) when none is left.
class HeadlessDialogs final : public PlatformDialogs {
public:
    MessageAnswer Show(const MessageBoxRequest& request) override;

    void Answer(MessageAnswer answer) { answers_.push_back(answer); }
    const std::vector<MessageBoxRequest>& Shown() const { return shown_; }

private:
    std::deque<MessageAnswer> answers_;
    std::vector<MessageBoxRequest> shown_;
};

// The desktop shell of a headless run: keeps the URLs asked for.
class HeadlessShell final : public PlatformShell {
public:
    bool OpenUrl(const std::string& url) override {
        opened_.push_back(url);
        return true;
    }
    const std::vector<std::string>& Opened() const { return opened_; }

private:
    std::vector<std::string> opened_;
};

// Fonts of a headless run: no glyphs, only a record of what was written.
class HeadlessFonts final : public PlatformFonts {
public:
    struct Drawn {
        std::string face;
        int cellHeight = 0;
        bool bold = false;
        int x = 0, y = 0;
        std::string text;
        std::uint32_t colour = 0;
    };

    std::unique_ptr<PlatformFont> Open(std::string_view face, int cellHeight, bool bold) override;

    const std::vector<Drawn>& Texts() const { return drawn_; }
    int Opened() const { return opened_; }

private:
    std::vector<Drawn> drawn_;
    int opened_ = 0;
};
