/*
 * Tests that a RecoveryRecord keeps a failure's message and a copy of the page history until it is
 * cleared. While the record is pending, raiseKeptFailure throws an internal error whose plain text
 * and message parts match what was set. After clear, its pages read as a fresh history and raising
 * does nothing.
 */
#include "installer/webui/RecoveryRecord.h"

#include "common/error.h"

#include <gtest/gtest.h>

TEST(RecoveryRecord, KeepsTheFailureWithThePagesUntilCleared)
{
    RecoveryRecord record;
    EXPECT_FALSE(record.pending());
    // With nothing kept, raising returns quietly instead of throwing.
    EXPECT_NO_THROW(record.raiseKeptFailure());

    PageHistory history;
    history.reset();
    history.setCurrent(PageHistory::components);
    history.setCurrent(PageHistory::examine);
    // The path is wrapped by MessageText::value, so the message parts differ from the plain text
    // the error later reports.
    record.set(history, "The examination could not run: " + MessageText::value("/root/x") + ".\n");
    history.reset();
    EXPECT_TRUE(record.pending());
    EXPECT_TRUE(record.pages().contains(PageHistory::components)) << "a copy, not the live history";
    try {
        record.raiseKeptFailure();
        FAIL() << "the kept failure was not raised";
    } catch (const error& failure) {
        EXPECT_EQ(failure.text(), "The examination could not run: /root/x.\n") << "raised again, it reads the same";
        EXPECT_EQ(failure.messageText(), "The examination could not run: " + MessageText::value("/root/x") + ".\n")
            << "with its parts";
        EXPECT_STREQ(failure.className(), "internal");
    }

    record.clear();
    EXPECT_FALSE(record.pending());
    // Once cleared, the kept pages read as a reset history, whose current page is "summary".
    EXPECT_EQ(record.pages().current(), "summary");
    EXPECT_FALSE(record.pages().contains(PageHistory::components));
    EXPECT_NO_THROW(record.raiseKeptFailure());
}
