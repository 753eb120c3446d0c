/*
 * Fetches an image over HTTP and swaps it into the view's sprite. startDownload makes a task and
 * puts it in the queue shared by the views; processDownloadQueue starts tasks while fewer than the
 * limit run; the HTTP callback hands the answer to onTaskResult and then to onTaskEnded, which
 * deletes the task and starts the next. The task retains the view and the view points to the task,
 * so onTaskEnded must run once for each task to break that circle. The queue and the counter are
 * static and guarded by one mutex.
 */
#include "Quillkit/Components/TAsyncImageView.h"

#include "Engine/Base/Log.h"
#include "Engine/Platform/HttpClient.h"
#include "Engine/Platform/HttpRequest.h"
#include "Engine/Platform/HttpResponse.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Texture2D.h"
#include "Quillkit/Base/TMutex.h"
#include "Quillkit/Base/TMutexAutoUnlock.h"
#include "Quillkit/Base/TScheduler.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace vexlo {

int TAsyncImageView::_sMaxParallelDownloads = 3;
int TAsyncImageView::_sNumParallelDownloads = 0;
std::deque<TAsyncImageView::DownloadTask*> TAsyncImageView::_sDownloadQueue;
int TAsyncImageView::_sDownloadId = 0;
std::size_t TAsyncImageView::_sMaxDownloadBytes = 16u * 1024u * 1024u;

TAsyncImageView::DownloadTask::DownloadTask(TAsyncImageView* view) : _id(_sDownloadId++), _view(view) {
    if (_view) {
        _view->retain();
    }
}

TAsyncImageView::DownloadTask::~DownloadTask() {
    engine::releaseAndClear(_view);
}

void TAsyncImageView::DownloadTask::start() {
    if (!_view) {
        return;
    }
    if (_stopped) {
        _view->onTaskEnded(this); // deletes this task
        return;
    }
    // Counts the task before the request goes out, so the loop in processDownloadQueue sees the
    // slot as taken when it looks again.
    _view->onTaskBegan(this);
    auto* request = new engine::HttpRequest();
    request->setUrl(_view->getURL());
    request->setRequestType(engine::HttpRequest::Type::Get);
    const std::string& data = _view->getRequestData();
    if (!data.empty()) {
        request->setRequestData(data.data(), data.size());
    }
    request->setMaxResponseBytes(getMaxDownloadBytes());
    // The callback holds the bare task pointer, so the task must live until the answer comes. That
    // is why cancelDownload just sets a flag and leaves the deletion to onTaskEnded.
    request->setResponseCallback(
        [this](engine::HttpClient* client, engine::HttpResponse* response) { onComplete(client, response); });
    // Not the client's one-at-a-time queue: the view's own queue bounds the transfers.
    engine::HttpClient::getInstance()->sendImmediate(request);
    request->release();
}

void TAsyncImageView::DownloadTask::onComplete(engine::HttpClient* /*client*/,
                                               engine::HttpResponse* response) {
    if (!_view) {
        return;
    }
    // A stopped task drops its answer without calling the view's callback, but still ends below,
    // which frees its slot.
    if (!_stopped) {
        _view->onTaskResult(this, response);
    }
    _view->onTaskEnded(this); // deletes this task
}

TAsyncImageView* TAsyncImageView::create(engine::Sprite* sprite, const std::string& url,
                                         const std::string& requestData) {
    auto* view = new TAsyncImageView();
    if (!view->init(sprite, url, requestData)) {
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

TAsyncImageView::~TAsyncImageView() {
    // A task would hold a reference to the view, so none is left here.
    engine::releaseAndClear(_sprite);
}

bool TAsyncImageView::init(engine::Sprite* sprite, const std::string& url, const std::string& requestData) {
    if (!engine::Node::init()) {
        return false;
    }
    _autoFitDownloadedImage = false;
    if (sprite) {
        // Retained before the old one is released, because both may be the same sprite.
        sprite->retain();
        engine::releaseAndClear(_sprite);
        _sprite = sprite;
        sprite->setPosition(engine::Vec2::ZERO);
        sprite->setAnchorPoint(engine::Vec2::ZERO);
        setContentSize(sprite->getContentSize());
    } else {
        engine::releaseAndClear(_sprite);
        _sprite = engine::Sprite::create();
        _sprite->retain();
    }
    addChild(_sprite);
    _url = url;
    _requestData = requestData;
    return true;
}

TMutex* TAsyncImageView::mutex() {
    // Never destroyed: views may still end their downloads while the program exits.
    static TMutex* shared = new TMutex();
    return shared;
}

void TAsyncImageView::startDownload(float delaySeconds) {
    // Zero, tiny and negative delays count as none and go straight to the queue.
    if (delaySeconds > std::numeric_limits<float>::epsilon()) {
        retain();
        TScheduler::scheduleFunction(
            [this](float) {
                // Only the wait holds the view: its owners have let it go, so nothing is fetched.
                if (getReferenceCount() > 1) {
                    startDownload(0.0f);
                }
                // Balances the retain above and may delete the view, so it comes last.
                release();
            },
            delaySeconds);
        return;
    }
    {
        // The lock ends with this block, because processDownloadQueue takes the same mutex itself.
        TMutexAutoUnlock lock(mutex());
        if (!_downloadTask) {
            _downloadTask = new DownloadTask(this);
            _sDownloadQueue.push_back(_downloadTask);
        }
    }
    processDownloadQueue();
}

void TAsyncImageView::reload() {
    startDownload(0.0f);
}

void TAsyncImageView::cancelDownload() {
    TMutexAutoUnlock lock(mutex());
    if (_downloadTask) {
        _downloadTask->stop();
    }
}

bool TAsyncImageView::isDownloading() const {
    TMutexAutoUnlock lock(mutex());
    return _downloadTask != nullptr;
}

void TAsyncImageView::updateDownloadIndex(int index) {
    TMutexAutoUnlock lock(mutex());
    if (!_downloadTask) {
        return;
    }
    auto found = std::find(_sDownloadQueue.begin(), _sDownloadQueue.end(), _downloadTask);
    if (found == _sDownloadQueue.end()) {
        return;
    }
    const std::size_t size = _sDownloadQueue.size();
    // In a queue of 5, index -1 or 9 gives place 4 and index 2 stays 2. The task was found above,
    // so the size is at least 1 and size - 1 cannot wrap around.
    const std::size_t place =
        (index < 0 || static_cast<std::size_t>(index) >= size) ? size - 1 : static_cast<std::size_t>(index);
    const auto current = static_cast<std::size_t>(found - _sDownloadQueue.begin());
    if (current != place) {
        std::swap(_sDownloadQueue[current], _sDownloadQueue[place]);
    }
}

// With the limit of 3, one running and four waiting, two start and two stay queued. start() runs
// outside the lock, since onTaskBegan and onTaskEnded take it themselves. A stopped task uses no
// slot, and the loop goes on to the next.
void TAsyncImageView::processDownloadQueue() {
    for (;;) {
        DownloadTask* task = nullptr;
        {
            TMutexAutoUnlock lock(mutex());
            if (_sNumParallelDownloads < _sMaxParallelDownloads && !_sDownloadQueue.empty()) {
                task = _sDownloadQueue.front();
                _sDownloadQueue.pop_front();
            }
        }
        if (!task) {
            return;
        }
        task->start();
    }
}

void TAsyncImageView::onTaskBegan(DownloadTask* task) {
    TMutexAutoUnlock lock(mutex());
    task->_begun = true;
    ++_sNumParallelDownloads;
}

void TAsyncImageView::onTaskEnded(DownloadTask* task) {
    {
        TMutexAutoUnlock lock(mutex());
        // A task stopped while queued was not counted by onTaskBegan, so it must not lower the
        // counter.
        if (task->_begun) {
            --_sNumParallelDownloads;
        }
        if (_downloadTask == task) {
            _downloadTask = nullptr;
        }
    }
    // Releases the view, perhaps for the last time: nothing of the view is touched from here on.
    delete task;
    processDownloadQueue();
}

void TAsyncImageView::onTaskResult(DownloadTask* /*task*/, engine::HttpResponse* response) {
    if (!response->isSucceed()) {
        engine::log("Unable to download image \"%s\" with error %s", _url.c_str(),
                    response->getErrorBuffer().c_str());
        if (_callback) {
            // A copy is called, so the callback may replace itself through setCallback while it
            // runs.
            Callback callback = _callback;
            callback(false, nullptr, 0);
        }
        return;
    }
    const std::vector<char>& bytes = response->getResponseData();
    auto* image = new engine::Image();
    if (image->initWithImageData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size())) {
        auto* texture = new engine::Texture2D();
        if (texture->initWithImage(image)) {
            const auto pixelsWide = static_cast<float>(texture->getPixelsWide());
            const auto pixelsHigh = static_cast<float>(texture->getPixelsHigh());
            // Read before the sizes change, as both cases need it. For a view of 200 x 100 and an
            // image of 400 x 400, auto-fit scales the view by 0.5 and 0.25; otherwise the sprite
            // stays 200 x 100 and the view becomes 400 x 400.
            const engine::Size viewSize = getContentSize();
            _sprite->setTexture(texture);
            _sprite->setTextureRect(engine::Rect(0.0f, 0.0f, pixelsWide, pixelsHigh));
            if (_autoFitDownloadedImage) {
                _sprite->setContentSize(engine::Size(pixelsWide, pixelsHigh));
                setScale(viewSize.width / pixelsWide, viewSize.height / pixelsHigh);
            } else {
                _sprite->setContentSize(viewSize);
                setContentSize(engine::Size(pixelsWide, pixelsHigh));
            }
        } else {
            engine::log("Unable to create a texture from the downloaded image \"%s\".", _url.c_str());
        }
        texture->release();
    } else {
        engine::log("Unable to create Image object from downloaded data.");
    }
    image->release();
    if (_callback) {
        Callback callback = _callback;
        callback(true, bytes.data(), static_cast<unsigned>(bytes.size()));
    }
}

int TAsyncImageView::getQueuedDownloadCount() {
    TMutexAutoUnlock lock(mutex());
    return static_cast<int>(_sDownloadQueue.size());
}

int TAsyncImageView::getRunningDownloadCount() {
    TMutexAutoUnlock lock(mutex());
    return _sNumParallelDownloads;
}

std::size_t TAsyncImageView::getMaxDownloadBytes() {
    TMutexAutoUnlock lock(mutex());
    return _sMaxDownloadBytes;
}

// Applies to downloads that start afterwards, since start() reads the limit for each request.
void TAsyncImageView::setMaxDownloadBytes(std::size_t bytes) {
    TMutexAutoUnlock lock(mutex());
    _sMaxDownloadBytes = bytes;
}

} // namespace vexlo
