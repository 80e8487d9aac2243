#pragma once

#include <string>

// Message boxes: modal, answered before the call returns. A box that the
// system cannot show is written to the standard error instead and answered
// with its safe choice (No for a question), so nothing is overwritten on a
// question nobody saw.
enum class MessageIcon { None, Error, Question, Information };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

struct MessageBoxRequest {
    std::string text;     // UTF-8; lines separated by '\n'
    std::string caption;  // empty: no caption
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    bool ownedByWindow = false;  // shown over the game's window
};

class PlatformDialogs {
public:
    virtual ~PlatformDialogs() = default;
    virtual MessageAnswer Show(const MessageBoxRequest& request) = 0;
};

// The fallback of every backend: the caption and text on the standard error.
MessageAnswer ReportOnStandardError(const MessageBoxRequest& request);
