// The web build carries requests with the browser's Fetch instead (BrowserFetchTransport).
#ifndef __EMSCRIPTEN__

#include "net/CurlTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "engine/async/MainThread.h"
#include "engine/log/Log.h"

namespace engine::net {

// Everything libcurl points into during one exchange. It lives on the heap and is never moved
// itself, only its unique_ptr is, so the addresses given to curl stay valid from begin until it
// leaves the running map.
struct CurlTransport::Transfer {
    std::uint64_t id = 0;
    HttpRequest request;
    std::shared_ptr<Delivery> delivery;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::string caBundle;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    bool tooLarge = false;

    // The easy handle goes before the header list it refers to. The strings and the error buffer
    // are members, so they outlive both.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

namespace {

// libcurl's global set-up is not thread-safe before 7.84; do it once, before any worker exists.
void GlobalInit() {
    static const bool done = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)done;
}

// Called by curl on the worker for each received chunk. The limit is tested before appending: with
// a limit of 1000 bytes and 900 held, a chunk of 200 is refused and the body stays at 900. The
// tooLarge flag lets the end of the transfer tell this apart from other write errors.
std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<CurlTransport::Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer.body.size() + bytes > transfer.request.maxResponseBytes) {
        transfer.tooLarge = true;
        return 0;  // makes curl end the transfer with a write error
    }
    transfer.body.append(data, bytes);
    return bytes;
}

// Returns nothing only if the file cannot be opened; an empty file gives an empty string.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // Through the stream buffer rather than istreambuf_iterator, which g++ 12 reports as a possible
    // null dereference inside the standard library.
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

// The system's certificate authorities and the extra file as one bundle: setting a CA file in
// curl replaces the system's bundle instead of adding to it.
bool BuildCaBundle(CURL* easy, const std::string& extraCaFile, std::string& bundle, std::string& error) {
    auto extra = ReadFile(extraCaFile);
    if (!extra) {
        error = "the CA file " + extraCaFile + " cannot be read";
        return false;
    }
    // An unreadable or unknown system bundle is not an error: the bundle then holds the extra file
    // alone. The added newline keeps the last line of the first file from running into the first
    // line of the second.
    char* systemBundle = nullptr;
    if (curl_easy_getinfo(easy, CURLINFO_CAINFO, &systemBundle) == CURLE_OK && systemBundle != nullptr) {
        if (auto system = ReadFile(systemBundle)) bundle = std::move(*system) + "\n";
    }
    bundle += *extra;
    return true;
}

}  // namespace

CurlTransport::CurlTransport() { GlobalInit(); }

// The order matters: raise the flag and wake the worker, join it, and only then free the multi
// handle it was using. The lock is released before the join because the worker needs it to read
// the flag.
CurlTransport::~CurlTransport() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        if (m_multi) curl_multi_wakeup(static_cast<CURLM*>(m_multi));
    }
    if (m_worker.joinable()) m_worker.join();
    if (m_multi) curl_multi_cleanup(static_cast<CURLM*>(m_multi));
}

// Called with m_mutex held. The multi handle is created before the thread, so the worker can read
// m_multi without locking, and later calls return early because the thread is joinable.
void CurlTransport::StartWorker() {
    if (m_worker.joinable()) return;
    m_multi = curl_multi_init();
    m_worker = std::thread([this] { RunWorker(); });
}

std::uint64_t CurlTransport::Send(HttpRequest request, OnResponse onResponse) {
    const std::uint64_t id = m_nextId++;
    auto delivery = std::make_shared<Delivery>();
    delivery->onResponse = std::move(onResponse);
    // The deliveries table belongs to the main thread and needs no lock; only the incoming and
    // cancelled lists and the stop flag are shared with the worker.
    m_deliveries[id] = delivery;

    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->request = std::move(request);
    transfer->delivery = std::move(delivery);
    std::lock_guard lock(m_mutex);
    StartWorker();
    m_incoming.push_back(std::move(transfer));
    curl_multi_wakeup(static_cast<CURLM*>(m_multi));
    return id;
}

// Takes effect at once on the main thread, since the entry is gone and a posted answer finds
// nothing. The id is then queued so that the worker also drops the transfer itself; an id already
// answered or cancelled returns early.
void CurlTransport::Cancel(std::uint64_t id) {
    auto it = m_deliveries.find(id);
    if (it == m_deliveries.end()) return;
    it->second->onResponse = nullptr;
    m_deliveries.erase(it);
    std::lock_guard lock(m_mutex);
    m_cancelled.push_back(id);
    if (m_multi) curl_multi_wakeup(static_cast<CURLM*>(m_multi));
}

// Runs on the main thread. The entry is removed before the callback runs, so the callback may send
// or cancel requests without disturbing this lookup.
void CurlTransport::Deliver(std::uint64_t id, HttpResponse response) {
    auto it = m_deliveries.find(id);
    if (it == m_deliveries.end()) return;
    auto delivery = std::move(it->second);
    m_deliveries.erase(it);
    if (auto onResponse = std::move(delivery->onResponse)) onResponse(std::move(response));
}

// The worker's whole life: take over the queued work, start and cancel transfers, let curl
// progress, report what finished, then sleep until there is activity. The running map is local, so
// only this thread touches active transfers.
void CurlTransport::RunWorker() {
    CURLM* multi = static_cast<CURLM*>(m_multi);
    std::unordered_map<std::uint64_t, std::unique_ptr<Transfer>> running;

    // Answers without a transfer (a bad set-up) and finished transfers go to the main thread.
    auto post = [this](std::uint64_t id, HttpResponse response) {
        // The post may run after the transport is destroyed, so it checks the weak pointer to
        // m_alive before using `this`. Both the check and the destructor belong to the main
        // thread, so the transport cannot vanish between check and call.
        MainThread::Post([this, alive = std::weak_ptr<bool>(m_alive), id, response = std::move(response)]() mutable {
            if (alive.lock()) Deliver(id, std::move(response));
        });
    };
    auto fail = [&post](Transfer& transfer, std::string error) {
        HttpResponse response;
        response.result = HttpResult::ConnectionError;
        response.error = std::move(error);
        post(transfer.id, std::move(response));
    };

    // Sets up one transfer and gives it to curl. Each early return posts a ConnectionError and
    // frees the transfer, as `transfer` still owns it; only a transfer that curl accepted enters
    // the running map.
    auto begin = [&](std::unique_ptr<Transfer> transfer) {
        Transfer& t = *transfer;
        if (std::string problem = RequestProblem(t.request); !problem.empty()) return fail(t, std::move(problem));
        t.easy = curl_easy_init();
        if (!t.easy) return fail(t, "the HTTP client could not be set up");
        CURL* easy = t.easy;
        const HttpRequest& request = t.request;
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorBuffer);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects are not followed: a 302 reaches the caller as a Success with that status,
        // since only 400 and above count as protocol errors.
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "daymerge");
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
        // Lets curl refuse early when the server announces too large a size; WriteBody enforces
        // the same limit on the bytes that really arrive.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxResponseBytes));
        if (request.timeoutSeconds > 0.0) {
            // curl reads a timeout of 0 as none, so a tiny positive value is raised to 1 ms:
            // 0.0004 s gives 0.4, cut to 0, then 1, while 2.5 s gives 2500. A timeout of zero or
            // less skips this block and leaves curl's defaults.
            const long ms = std::max(1L, static_cast<long>(request.timeoutSeconds * 1000.0));
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, ms);
            curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, ms);
        }
        if (request.method == HttpMethod::PostEmptyForm) {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, "");
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, 0L);
            t.headers = curl_slist_append(t.headers, "Content-Type: application/x-www-form-urlencoded");
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t.headers);
        } else if (request.method == HttpMethod::PostBody) {
            // The body stays in the transfer's request until the transfer ends.
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            // curl keeps this pointer and does not copy the body. The explicit size lets the body
            // contain zero bytes.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            t.headers = curl_slist_append(t.headers, ("Content-Type: " + request.contentType).c_str());
            // No "Expect: 100-continue" round trip before a larger body.
            t.headers = curl_slist_append(t.headers, "Expect:");
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t.headers);
        }
        if (!request.extraCaFile.empty()) {
            std::string error;
            if (!BuildCaBundle(easy, request.extraCaFile, t.caBundle, error)) return fail(t, std::move(error));
            // NOCOPY makes curl refer to the bytes in t.caBundle, so that string must not change
            // or go away while the easy handle exists. The small blob struct itself may be local.
            curl_blob blob{t.caBundle.data(), t.caBundle.size(), CURL_BLOB_NOCOPY};
            curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
        }
        if (curl_multi_add_handle(multi, easy) != CURLM_OK) return fail(t, "the HTTP client could not start");
        running.emplace(t.id, std::move(transfer));
    };

    // Builds the answer for a transfer curl has finished. An HTTP error status keeps its body,
    // whereas a transfer error discards what had arrived and reports only the text.
    auto end = [&](Transfer& t, CURLcode code) {
        HttpResponse response;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &response.status);
        if (code == CURLE_OK) {
            response.body = std::move(t.body);
            if (response.status >= 400) {
                response.result = HttpResult::ProtocolError;
                response.error = "HTTP " + std::to_string(response.status);
            } else {
                response.result = HttpResult::Success;
            }
        } else {
            response.result = HttpResult::ConnectionError;
            // The limit can be hit in two ways: WriteBody stopped the transfer, or curl refused
            // the announced size. Both give the same message.
            if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
                response.error = "the answer is larger than " + std::to_string(t.request.maxResponseBytes) + " bytes";
            } else {
                response.error = curl_easy_strerror(code);
                if (t.errorBuffer[0] != '\0') response.error += std::string(": ") + t.errorBuffer;
            }
        }
        post(t.id, std::move(response));
    };

    for (;;) {
        std::vector<std::unique_ptr<Transfer>> incoming;
        std::vector<std::uint64_t> cancelled;
        {
            // The lists are swapped out under the lock and handled after it is released, so Send
            // and Cancel on the main thread never wait for network work.
            std::lock_guard lock(m_mutex);
            if (m_stopping) break;
            incoming.swap(m_incoming);
            cancelled.swap(m_cancelled);
        }
        // Incoming transfers start before cancellations are applied. A request sent and cancelled
        // between two rounds is in both lists, and the other order would miss it in the running
        // map and let it run to its end.
        for (auto& transfer : incoming) begin(std::move(transfer));
        for (std::uint64_t id : cancelled) {
            auto it = running.find(id);
            if (it == running.end()) continue;
            curl_multi_remove_handle(multi, it->second->easy);
            running.erase(it);
        }

        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            // The result and the id are copied out first, because the message is no longer valid
            // after curl_multi_remove_handle and the transfer is gone after the erase.
            const CURLcode code = message->data.result;
            curl_multi_remove_handle(multi, message->easy_handle);
            if (transfer == nullptr) continue;
            const std::uint64_t id = transfer->id;
            end(*transfer, code);
            running.erase(id);
        }
        // Sleeps for at most a second, or until a socket is active or curl_multi_wakeup is called.
        // A wakeup sent just before this call still ends the wait at once, so new work is not left
        // lying.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }

    // Handles must leave the multi handle before they are cleaned up, which happens when the
    // running map is destroyed on return. No answers are posted for these transfers.
    for (auto& [id, transfer] : running) curl_multi_remove_handle(multi, transfer->easy);
}

}  // namespace engine::net

#endif
