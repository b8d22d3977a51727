#pragma once
// HTTP GET for the game's few web look-ups. A client answers on the main thread, on a later
// frame: through the callback, and through the request's done()/response() for a routine that
// waits with wait::until. Only absolute https:// addresses are accepted, and an address is
// only ever handed to the HTTP library, never to a shell.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/main_thread.h"

namespace engine::net {

struct HttpResponse {
  bool ok = false;    ///< the transfer finished with a 2xx status
  long status = 0;    ///< the HTTP status; 0 when no answer came
  std::string body;   ///< as text
  std::string error;  ///< why it failed; empty when ok
};

/// One GET in flight. Its state changes on the main thread only.
class HttpRequest {
 public:
  explicit HttpRequest(std::string url) : url_(std::move(url)) {}
  const std::string& url() const { return url_; }
  bool done() const { return done_; }
  const HttpResponse& response() const { return response_; }

  /// The client's side: ends the request (main thread).
  void finish(HttpResponse response) {
    response_ = std::move(response);
    done_ = true;
  }

 private:
  std::string url_;
  bool done_ = false;
  HttpResponse response_;
};

using HttpCallback = std::function<void(const HttpResponse&)>;

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  virtual std::shared_ptr<const HttpRequest> get(const std::string& url, HttpCallback callback = {}) = 0;
};

/// An absolute https:// address with a host and no spaces or control characters.
bool isAcceptableUrl(std::string_view url, std::string* why = nullptr);

struct CurlSettings {
  double timeoutSeconds = 10;
  double connectTimeoutSeconds = 5;
  size_t maxBodyBytes = 1 << 20;  ///< a longer answer fails instead of filling memory
  std::string userAgent = "Auraclash/" AURACLASH_VERSION;
};

/// libcurl on one worker thread: certificates and host names are checked, redirects stay on
/// https, every transfer has a time-out. The destructor aborts what is in flight.
class CurlHttpClient final : public HttpClient {
 public:
  explicit CurlHttpClient(std::shared_ptr<MainThreadQueue> queue, CurlSettings settings = {});
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  std::shared_ptr<const HttpRequest> get(const std::string& url, HttpCallback callback = {}) override;

 private:
  struct Job {
    std::shared_ptr<HttpRequest> request;
    HttpCallback callback;
  };
  void work();
  HttpResponse transfer(const std::string& url);
  void answer(Job job, HttpResponse response);

  std::shared_ptr<MainThreadQueue> queue_;
  CurlSettings settings_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::atomic<bool> stopping_{false};
  std::thread worker_;
};

/// Answers from a table set by the test, without any network.
class FakeHttpClient final : public HttpClient {
 public:
  explicit FakeHttpClient(std::shared_ptr<MainThreadQueue> queue) : queue_(std::move(queue)) {}

  /// Every later GET of exactly this address gets this answer, after delaySeconds.
  void respond(const std::string& url, HttpResponse response, double delaySeconds = 0);
  /// The same with a 200 and this body.
  void respondOk(const std::string& url, std::string body, double delaySeconds = 0);
  std::shared_ptr<const HttpRequest> get(const std::string& url, HttpCallback callback = {}) override;
  const std::vector<std::string>& requestedUrls() const { return requested_; }

 private:
  struct Route {
    HttpResponse response;
    double delaySeconds;
  };
  std::shared_ptr<MainThreadQueue> queue_;
  std::map<std::string, Route> routes_;
  std::vector<std::string> requested_;
};

/// Whether the device reports a way to the internet. Set by the platform or by a test.
class Reachability {
 public:
  bool internetReachable() const { return reachable_.load(); }
  void setInternetReachable(bool reachable) { reachable_.store(reachable); }

 private:
  std::atomic<bool> reachable_{true};
};

}  // namespace engine::net
