#pragma once

#include "installer/webui/PageHistory.h"

#include "common/MessageText.h"

#include <string>

// A failed work stage of the web back end: the page history at that moment and
// the failure's text, with its parts. While it holds a text, recovery is pending: the later
// stages stay idle and the commands that depend on them answer with the kept
// failure (raiseKeptFailure) until the operator goes back far enough.
class RecoveryRecord {
public:
    void set(const PageHistory& history, const MessageText& text);
    // The kept pages back to "summary" alone, no text.
    void clear();
    bool pending() const { return !text_.empty(); }
    const PageHistory& pages() const { return pages_; }
    const MessageText& text() const { return text_; }
    // Raises error (3,1,1,3) with the kept text while recovery is pending.
    void raiseKeptFailure() const;

private:
    PageHistory pages_;
    MessageText text_;
};
