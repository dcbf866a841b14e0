/*
 * Compares the JSON line made from one analytics event with the exact expected text, so key order,
 * number format and escaping are all fixed. The cases cover ordinary fields, quotes and line
 * breaks, an empty field list and bytes that are not UTF-8.
 */
#include "platform/analytics/event_export.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(EventExport, WritesOneJsonObjectWithItsFieldsInOrder) {
    const AnalyticsEvent event{AnalyticsEventKind::custom, "Level", {{"Status", "Started"}, {"Number", "1"}}, 2, 41, 12.5};
    EXPECT_EQ(event_json_line(event),
              R"({"run":2,"sequence":41,"time":12.5,"kind":"custom","name":"Level",)"
              R"("fields":{"Status":"Started","Number":"1"}})");
}

TEST(EventExport, EscapesTextAndWritesEmptyFields) {
    const AnalyticsEvent event{AnalyticsEventKind::advert, "say \"hi\"\n", {}, 1, 1, 0.0};
    EXPECT_EQ(event_json_line(event),
              R"({"run":1,"sequence":1,"time":0.0,"kind":"advert","name":"say \"hi\"\n","fields":{}})");
}

TEST(EventExport, ATextThatIsNotUtf8IsWrittenWithAReplacementCharacter) {
    // The byte ff never occurs in UTF-8, and c3 opens a two-byte character that is cut off here.
    // Each becomes U+FFFD, written as the bytes ef bf bd, in the name and in a field value alike.
    const AnalyticsEvent event{AnalyticsEventKind::custom, "Level\xff", {{"Number", "\xc3"}}, 1, 1, 0.0};
    EXPECT_EQ(event_json_line(event), "{\"run\":1,\"sequence\":1,\"time\":0.0,\"kind\":\"custom\",\"name\":\"Level\xef\xbf\xbd\","
                                      "\"fields\":{\"Number\":\"\xef\xbf\xbd\"}}");
}

}  // namespace
}  // namespace platform
