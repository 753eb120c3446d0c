#pragma once

#include "Engine/Scene/Node.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <string>

namespace engine {
class HttpClient;
class HttpResponse;
class Sprite;
} // namespace engine

namespace vexlo {

class TMutex;

// A node that shows an image downloaded from a web address in a sprite of its own. The downloads of all
// image views share one queue, and at most three run at a time; the others wait in arrival order unless
// updateDownloadIndex moves them. A queued or running download holds a reference to its view.
//
// The callback hears (false, null, 0) after a failed download (no answer, or an answer that is not
// 2xx) and (true, bytes, count) after a successful one, also when the bytes are no image; the bytes are
// valid only during the call. Main thread only; the queue is guarded all the same.
class TAsyncImageView : public engine::Node {
public:
    using Callback = std::function<void(bool success, const char* bytes, unsigned length)>;

    // One queued or running download; owned by its view, which it retains for its lifetime.
    class DownloadTask {
    public:
        explicit DownloadTask(TAsyncImageView* view);
        ~DownloadTask();
        DownloadTask(const DownloadTask&) = delete;
        DownloadTask& operator=(const DownloadTask&) = delete;

        // Sends the request; a stopped task ends at once without one.
        void start();
        // Its result will be ignored, or, while queued, it will never start.
        void stop() { _stopped = true; }
        void onComplete(engine::HttpClient* client, engine::HttpResponse* response);

        int getId() const { return _id; }
        TAsyncImageView* getView() const { return _view; }
        bool isStopped() const { return _stopped; }
        bool hasBegun() const { return _begun; }

    private:
        friend class TAsyncImageView;

        int _id = 0;
        TAsyncImageView* _view = nullptr; // retained
        bool _stopped = false;
        bool _begun = false;
    };

    // A null sprite makes the view create an empty one. The request data, when not empty, goes with
    // the GET as its body.
    static TAsyncImageView* create(engine::Sprite* sprite, const std::string& url,
                                   const std::string& requestData);

    virtual engine::Sprite* getSprite() const { return _sprite; }
    virtual const std::string& getURL() const { return _url; }
    virtual void setURL(const std::string& url) { _url = url; }
    virtual const std::string& getRequestData() const { return _requestData; }
    virtual void setRequestData(const std::string& data) { _requestData = data; }
    virtual bool isAutoFitDownloadedImage() const { return _autoFitDownloadedImage; }
    // On: the sprite takes the image's size and the view is scaled so that it covers its former box.
    // Off: the sprite keeps the view's former size and the view takes the image's.
    virtual void setAutoFitDownloadedImage(bool autoFit) { _autoFitDownloadedImage = autoFit; }
    virtual Callback getCallback() const { return _callback; }
    virtual void setCallback(const Callback& callback) { _callback = callback; }
    using engine::Node::init;
    virtual bool init(engine::Sprite* sprite, const std::string& url, const std::string& requestData);

    // After the delay (when someone besides the wait still holds the view), or at once: queues the
    // download. A view that already has a download keeps it.
    virtual void startDownload(float delaySeconds);
    virtual void cancelDownload();
    virtual void reload();
    // True while the view's download is queued or running.
    virtual bool isDownloading() const;
    // Moves a queued download to the index in the queue, swapping with the task there; an index below 0
    // or beyond the queue means the last place.
    virtual void updateDownloadIndex(int index);
    virtual void onTaskBegan(DownloadTask* task);
    // Forgets and deletes the task, which may release the view's last reference.
    virtual void onTaskEnded(DownloadTask* task);
    virtual void onTaskResult(DownloadTask* task, engine::HttpResponse* response);

    static void processDownloadQueue();
    static int getQueuedDownloadCount();
    static int getRunningDownloadCount();
    // The longest answer a download takes; a longer one fails.
    static std::size_t getMaxDownloadBytes();
    static void setMaxDownloadBytes(std::size_t bytes);

protected:
    TAsyncImageView() = default;
    ~TAsyncImageView() override;

private:
    static TMutex* mutex();

    engine::Sprite* _sprite = nullptr; // retained, also a child
    std::string _url;
    std::string _requestData;
    bool _autoFitDownloadedImage = false;
    Callback _callback;
    DownloadTask* _downloadTask = nullptr; // owned

    static int _sMaxParallelDownloads;
    static int _sNumParallelDownloads;
    static std::deque<DownloadTask*> _sDownloadQueue;
    static int _sDownloadId;
    static std::size_t _sMaxDownloadBytes;
};

} // namespace vexlo
