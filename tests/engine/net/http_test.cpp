#include "engine/net/http.h"

#include <gtest/gtest.h>

#include "support/sdk_fixture.h"

namespace {

using namespace engine::net;

TEST(HttpUrl, OnlyPlainHttpsAddressesAreAccepted) {
  struct Case {
    const char* url;
    bool ok;
  } cases[] = {
      {"https://geo.example.test/json", true},
      {"https://geo.example.test", true},
      {"http://geo.example.test/json", false},
      {"file:///etc/passwd", false},
      {"https://", false},
      {"https://geo.example.test/a b", false},
      {"https://geo.example.test/\n", false},
      {"https://user:secret@geo.example.test/", false},
      {"https://geo.example.test/$(reboot);x", true},  // only ever a URL to the library, never a shell
      {"HTTPS://geo.example.test/", false}};
  for (const auto& c : cases) EXPECT_EQ(isAcceptableUrl(c.url), c.ok) << c.url;
}

TEST(FakeHttpClient, AnswersOnALaterFrameOnTheMainThread) {
  test::SdkFixture f;
  FakeHttpClient http(engine::MainThreadQueue::of(f.engine));
  http.respondOk("https://geo.example.test/json", R"({"country":"DE"})", 0.5);
  std::string body;
  bool outside = false;
  std::shared_ptr<const HttpRequest> request;
  f.call([&] {
    request = http.get("https://geo.example.test/json", [&](const HttpResponse& r) {
      body = r.body;
      outside = f.onMainThreadOutsideCall();
    });
  });
  f.step(0.3);
  EXPECT_FALSE(request->done());
  f.step(0.3);
  ASSERT_TRUE(request->done());
  EXPECT_TRUE(request->response().ok);
  EXPECT_EQ(body, R"({"country":"DE"})");
  EXPECT_TRUE(outside);

  auto unknown = http.get("https://other.example.test/");
  auto refused = http.get("http://geo.example.test/json");
  EXPECT_FALSE(unknown->done());
  f.step();
  EXPECT_FALSE(unknown->response().ok);
  EXPECT_FALSE(refused->response().ok);
  EXPECT_NE(refused->response().error.find("https"), std::string::npos);
  EXPECT_EQ(http.requestedUrls().size(), 3u);
}

TEST(CurlHttpClient, RefusesWhatIsNotHttpsWithoutTouchingTheNetwork) {
  test::SdkFixture f;
  CurlHttpClient http(engine::MainThreadQueue::of(f.engine));
  bool answered = false;
  auto request = http.get("http://geo.example.test/json",
                          [&](const HttpResponse& r) { answered = f.onMainThreadOutsideCall() && !r.ok; });
  EXPECT_FALSE(request->done());
  f.step();
  EXPECT_TRUE(request->done());
  EXPECT_TRUE(answered);
  EXPECT_EQ(request->response().status, 0);
}

}  // namespace
