/*
 * Checks an address, fetches it on a worker thread and hands the result back as a call posted to
 * the main-thread queue. The real client's get puts a job on a deque guarded by the mutex, work
 * takes jobs one at a time through transfer, and answer posts the completion, which is also how
 * refused and cancelled requests end. Shutdown sets an atomic flag that both the waiting worker
 * and a running transfer watch. The fake client shares the address check and the queue, but takes
 * its answers from a table.
 */
#include "engine/net/http.h"

#include <curl/curl.h>

#include <cctype>
#include <mutex>

namespace engine::net {

namespace {

// curl_global_init is to run once per process, however many clients are built, and before a
// worker's first curl_easy_init.
std::once_flag g_curlInit;

struct Transfer {
  std::string body;
  size_t limit = 0;
  bool tooLong = false;
  const std::atomic<bool>* stopping = nullptr;
};

// libcurl calls this for each piece of the body as it arrives. A total equal to the limit still
// passes: with a limit of 10 and 8 bytes held, a piece of 2 is kept and one of 3 ends the
// transfer.
size_t collect(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  if (t->body.size() + n > t->limit) {
    t->tooLong = true;
    return 0;  // aborts the transfer
  }
  t->body.append(data, n);
  return n;
}

int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  return t->stopping->load() ? 1 : 0;  // non-zero aborts: the client is going away
}

HttpResponse failure(std::string why, long status = 0) {
  HttpResponse r;
  r.status = status;
  r.error = std::move(why);
  return r;
}

}  // namespace

bool isAcceptableUrl(std::string_view url, std::string* why) {
  auto no = [&](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  constexpr std::string_view scheme = "https://";
  if (url.size() <= scheme.size() || url.substr(0, scheme.size()) != scheme)
    return no("only https:// addresses are fetched");
  // Read as unsigned, so UTF-8 bytes from 0x80 up pass; as signed values they would be negative
  // and fail the test.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return no("the address holds a space or a control character");
  std::string_view rest = url.substr(scheme.size());
  // Without a delimiter hostEnd is npos and the whole rest is the authority. "host:80/x" gives
  // "host:80", which passes, while ":80/x" and "user@host/x" are refused.
  size_t hostEnd = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, hostEnd);
  if (authority.empty() || authority.front() == ':' || authority.find('@') != std::string_view::npos)
    return no("the address has no plain host");
  return true;
}

CurlHttpClient::CurlHttpClient(std::shared_ptr<MainThreadQueue> queue, CurlSettings settings)
    : queue_(std::move(queue)), settings_(std::move(settings)) {
  std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  worker_ = std::thread([this] { work(); });
}

CurlHttpClient::~CurlHttpClient() {
  std::deque<Job> left;
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex: otherwise the worker could find the flag false and go to sleep just
    // after the notify, and join would wait for good.
    stopping_.store(true);
    left.swap(jobs_);
  }
  wake_.notify_all();
  // A transfer in flight is given up through progress, and the worker posts that job's answer
  // itself. The jobs in left were never started and get theirs below.
  worker_.join();
  for (auto& job : left) answer(std::move(job), failure("cancelled: the HTTP client was shut down"));
}

std::shared_ptr<const HttpRequest> CurlHttpClient::get(const std::string& url, HttpCallback callback) {
  auto request = std::make_shared<HttpRequest>(url);
  std::string why;
  if (!isAcceptableUrl(url, &why)) {
    answer({request, std::move(callback)}, failure("refused: " + why));
    return request;
  }
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back({request, std::move(callback)});
  }
  wake_.notify_one();
  return request;
}

void CurlHttpClient::answer(Job job, HttpResponse response) {
  // The request's state and the callback are touched on the main thread only.
  queue_->post([job = std::move(job), response = std::move(response)]() mutable {
    // finish comes first so that the callback sees a request that is already done. The closure
    // holds the job and not the client, so it still works after the client is destroyed.
    job.request->finish(std::move(response));
    if (job.callback) job.callback(job.request->response());
  });
}

void CurlHttpClient::work() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_.load() || !jobs_.empty(); });
      if (stopping_.load()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    HttpResponse r = transfer(job.request->url());
    answer(std::move(job), std::move(r));
  }
}

HttpResponse CurlHttpClient::transfer(const std::string& url) {
  CURL* curl = curl_easy_init();
  if (!curl) return failure("the HTTP library could not start a transfer");
  Transfer t;
  t.limit = settings_.maxBodyBytes;
  t.stopping = &stopping_;
  char errors[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(settings_.timeoutSeconds * 1000));
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                   static_cast<long>(settings_.connectTimeoutSeconds * 1000));
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // signals and threads do not mix
  curl_easy_setopt(curl, CURLOPT_USERAGENT, settings_.userAgent.c_str());
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  // libcurl calls the progress function only when this is 0; without it, shutdown would wait for
  // the transfer to end or time out.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errors);
  CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);

  // Tested before code, because stopping in collect also makes libcurl report a write error, whose
  // text would hide the real reason.
  if (t.tooLong) return failure("the answer is longer than " + std::to_string(t.limit) + " bytes", status);
  if (code == CURLE_ABORTED_BY_CALLBACK) return failure("cancelled: the HTTP client was shut down", status);
  if (code != CURLE_OK) return failure(errors[0] ? errors : curl_easy_strerror(code), status);
  HttpResponse r;
  r.status = status;
  r.body = std::move(t.body);
  r.ok = status >= 200 && status < 300;
  if (!r.ok) r.error = "HTTP status " + std::to_string(status);
  return r;
}

void FakeHttpClient::respond(const std::string& url, HttpResponse response, double delaySeconds) {
  routes_[url] = {std::move(response), delaySeconds};
}

void FakeHttpClient::respondOk(const std::string& url, std::string body, double delaySeconds) {
  HttpResponse r;
  r.ok = true;
  r.status = 200;
  r.body = std::move(body);
  respond(url, std::move(r), delaySeconds);
}

std::shared_ptr<const HttpRequest> FakeHttpClient::get(const std::string& url, HttpCallback callback) {
  // Refused addresses are recorded as well. They and addresses without a route are answered with
  // no delay, at the next delivery.
  requested_.push_back(url);
  auto request = std::make_shared<HttpRequest>(url);
  HttpResponse response;
  double delay = 0;
  std::string why;
  if (!isAcceptableUrl(url, &why)) {
    response.error = "refused: " + why;
  } else if (auto it = routes_.find(url); it != routes_.end()) {
    response = it->second.response;
    delay = it->second.delaySeconds;
  } else {
    response.error = "could not resolve host";
  }
  queue_->postAfter(delay,
                    [request, callback = std::move(callback), response = std::move(response)]() mutable {
                      request->finish(std::move(response));
                      if (callback) callback(request->response());
                    });
  return request;
}

}  // namespace engine::net
