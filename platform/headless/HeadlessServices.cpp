/*
 * Message boxes and fonts that show nothing and instead log each request, where an opened font
 * carries its style and every Draw appends a completed copy of it to the log.
 */
#include "platform/headless/HeadlessServices.h"

MessageAnswer HeadlessDialogs::Show(const MessageBoxRequest& request) {
    shown_.push_back(request);
    if (!answers_.empty()) {
        const MessageAnswer a = answers_.front();
        answers_.pop_front();
        return a;
    }
    // Reached only when the script has no answer left, so a run never waits for a person.
    return request.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
}

namespace {
class RecordingFont final : public PlatformFont {
public:
    // The log is held by reference and belongs to the HeadlessFonts that opened the font, which
    // must therefore outlive it.
    RecordingFont(std::vector<HeadlessFonts::Drawn>& log, HeadlessFonts::Drawn style)
        : log_(log), style_(std::move(style)) {}
    void Draw(std::uint32_t*, int, int, int x, int y, std::string_view utf8,
              std::uint32_t colour) override {
        HeadlessFonts::Drawn d = style_;
        d.x = x;
        d.y = y;
        d.text.assign(utf8);
        d.colour = colour;
        log_.push_back(std::move(d));
    }

private:
    std::vector<HeadlessFonts::Drawn>& log_;
    HeadlessFonts::Drawn style_;
};
}  // namespace

std::unique_ptr<PlatformFont> HeadlessFonts::Open(std::string_view face, int cellHeight, bool bold) {
    if (cellHeight <= 0) {
        return nullptr;
    }
    ++opened_;
    Drawn style;
    style.face.assign(face);
    style.cellHeight = cellHeight;
    style.bold = bold;
    return std::make_unique<RecordingFont>(drawn_, std::move(style));
}
