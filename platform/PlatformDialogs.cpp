/*
 * Prints a request to standard error and answers at once, without waiting for input: No to a
 * yes/no question, otherwise Ok.
 */
#include "platform/PlatformDialogs.h"

#include <cstdio>

MessageAnswer ReportOnStandardError(const MessageBoxRequest& request) {
    if (request.caption.empty()) {
        std::fprintf(stderr, "%s\n", request.text.c_str());
    } else {
        std::fprintf(stderr, "%s: %s\n", request.caption.c_str(), request.text.c_str());
    }
    std::fflush(stderr);
    return request.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
}
