// A chunked reply over the body limit: the client stops at the limit and
// holds no more than the limit while doing so. Measured as the growth of the
// process's peak resident memory during one request of a 200 MB reply with a
// 64 MiB limit, beside the limit itself (the floor), with their ratio.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <atomic>
#include <fstream>
#include <string>
#include <thread>

#include "runtime/http.h"

namespace {

// Peak resident memory of this process in bytes, from /proc.
int64_t peakResident() {
    std::ifstream in("/proc/self/status");
    std::string key;
    while (in >> key) {
        if (key == "VmHWM:") {
            int64_t kb = 0;
            in >> kb;
            return kb * 1024;
        }
        in.ignore(1 << 16, '\n');
    }
    return 0;
}

// Lets the peak start again from what is resident now.
bool resetPeak() {
    std::ofstream out("/proc/self/clear_refs");
    out << "5";
    return bool(out.flush());
}

int64_t resident() {
    std::ifstream in("/proc/self/statm");
    int64_t pages = 0, rss = 0;
    in >> pages >> rss;
    return rss * 4096;
}

class ChunkedServer {
public:
    explicit ChunkedServer(size_t bytes) : piece_(64 * 1024, 'x') {
        server_.Get("/big", [this, bytes](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream",
                                             [this, bytes](size_t offset, httplib::DataSink& sink) {
                                                 if (offset >= bytes) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 return sink.write(piece_.data(), piece_.size());
                                             });
        });
        server_.set_keep_alive_timeout(1);
        // The socket listens from here, so the client may connect at once.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] {
            server_.listen_after_bind();
            finished_ = true;
        });
    }
    ~ChunkedServer() {
        // stop() is ignored until the accept loop has begun.
        while (!server_.is_running() && !finished_) std::this_thread::yield();
        server_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/big"; }

private:
    httplib::Server server_;
    std::string piece_;
    std::thread thread_;
    std::atomic<bool> finished_ = false;
    int port_ = -1;
};

void BM_ChunkedReplyOverTheLimit(benchmark::State& state) {
    const size_t reply = size_t{200} << 20;
    const size_t limit = size_t{64} << 20;
    ChunkedServer server(reply);
    bv::HttpClient http;
    bv::HttpOptions o;
    o.maxBodyBytes = limit;
    int64_t worst = 0;
    bool stopped = true;
    for (auto _ : state) {
        if (!resetPeak()) {
            state.SkipWithError("cannot reset the peak resident memory");
            return;
        }
        int64_t before = resident();
        std::atomic<bool> done = false;
        bool failed = false;
        bv::HttpHandlers h;
        h.onComplete = [&](bv::HttpResponse) { done = true; };
        h.onError = [&](std::string) {
            failed = true;
            done = true;
        };
        http.get(server.url(), h, {}, o);
        while (!done) http.pump(50);
        stopped = stopped && failed;
        worst = std::max(worst, peakResident() - before);
    }
    if (!stopped) state.SkipWithError("a reply over the limit was taken");
    state.counters["peak_MiB"] = double(worst) / (1 << 20);
    state.counters["limit_MiB"] = double(limit) / (1 << 20);
    state.counters["peak_per_limit"] = double(worst) / double(limit);
}
BENCHMARK(BM_ChunkedReplyOverTheLimit)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
