#include "platform/dos/ReadAhead.h"

#include <chrono>
#include <csignal>
#include <pthread.h>

#include "platform/dos/PseudoDeviceCache.h"
#include "platform/dos/WalkStep.h"

namespace dosfs {

void ReadAhead::setThreads(unsigned threads) {
    stop();
    wanted_ = threads;
}

void ReadAhead::setWindow(const Window& window) {
    stop();
    window_ = window;
}

std::vector<std::shared_ptr<ReadAhead::Node>> ReadAhead::subdirectories(const std::shared_ptr<const HostHandle>& handle,
                                                                        const std::string& hostPath,
                                                                        size_t lengthBelowRoot,
                                                                        const DirectoryListing& listing) {
    std::vector<std::shared_ptr<Node>> nodes;
    const std::string prefix = hostPath.back() == '/' ? hostPath : hostPath + "/";
    for (const ListingEntry& entry : listing.entries()) {
        if (!isEnterable(entry) || isTooDeep(lengthBelowRoot, entry)) continue;
        auto node = std::make_shared<Node>();
        node->parent = handle;
        node->hostName = entry.hostName;
        node->hostPath = prefix + entry.hostName;
        node->lengthBelowRoot = lengthBelowRoot + 1 + entry.shortName.size();
        nodes.push_back(std::move(node));
    }
    return nodes;
}

void ReadAhead::insertBefore(Plan::iterator where, std::vector<std::shared_ptr<Node>>& nodes) {
    for (auto& node : nodes) {
        Node& inserted = *node;
        inserted.place = plan_.insert(where, std::move(node));
    }
}

void ReadAhead::drop(Plan::iterator node) {
    Node& dropped = **node;
    dropped.dropped = true;
    if (dropped.state == Node::State::Read && dropped.listing) {
        entriesAhead_ -= dropped.listing->entries().size();
        --directoriesAhead_;
    }
    plan_.erase(node);
}

void ReadAhead::dropAll() {
    while (!plan_.empty()) drop(plan_.begin());
}

ReadAhead::Taken ReadAhead::take(const HostHandle* parent, std::string_view hostName) {
    std::unique_lock lock(mutex_);
    auto found = plan_.begin();
    while (found != plan_.end() && ((*found)->parent.get() != parent || (*found)->hostName != hostName)) ++found;
    if (found == plan_.end()) {
        dropAll();
        changed_.notify_all();
        return {};
    }
    while (plan_.begin() != found) drop(plan_.begin());
    const std::shared_ptr<Node> node = *found;
    // Its reader puts its subdirectories after it in the plan: it stays
    // there until they are.
    changed_.wait(lock, [&] { return node->state != Node::State::Reading; });
    Taken taken;
    taken.planned = true;
    if (node->state == Node::State::Read && node->listing) {
        taken.handle = node->handle;
        taken.listing = node->listing;
    }
    drop(node->place);
    changed_.notify_all();
    return taken;
}

void ReadAhead::listed(const std::shared_ptr<const HostHandle>& handle, const std::string& hostPath,
                       size_t lengthBelowRoot, const DirectoryListing& listing, bool planned,
                       const ReservedDirectories& reserved) {
    if (wanted_ == 0) return;
    std::vector<std::shared_ptr<Node>> nodes = subdirectories(handle, hostPath, lengthBelowRoot, listing);
    std::lock_guard lock(mutex_);
    if (!planned) dropAll();
    insertBefore(plan_.begin(), nodes);
    if (running_ == 0 && !plan_.empty()) startThreads(reserved);
    changed_.notify_all();
}

std::shared_ptr<ReadAhead::Node> ReadAhead::nextToRead() {
    if (directoriesAhead_ >= window_.directories || entriesAhead_ >= window_.entries) return nullptr;
    size_t seen = 0;
    for (const auto& node : plan_) {
        if (node->state == Node::State::Waiting) return node;
        if (++seen >= window_.directories) break;
    }
    return nullptr;
}

void ReadAhead::startThreads(const ReservedDirectories& reserved) {
    // Threads that left when they had nothing to do are gone: joined at once.
    for (auto& worker : workers_) worker.join();
    workers_.clear();
    reserved_ = reserved;
    // The threads take no signal: the handlers run where the program works.
    sigset_t all, old;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &old);
    for (unsigned i = 0; i < wanted_; ++i) workers_.emplace_back([this] { work(); });
    running_ = wanted_;
    ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

void ReadAhead::work() {
    // A thread with nothing to read for this long leaves; the next plan
    // starts the threads again.
    constexpr auto Idle = std::chrono::seconds(1);
    PseudoDeviceCache devices;
    std::unique_lock lock(mutex_);
    while (!stopping_.load(std::memory_order_relaxed)) {
        std::shared_ptr<Node> node = nextToRead();
        if (!node) {
            if (!changed_.wait_for(lock, Idle, [&] { return stopping_.load() || nextToRead(); })) break;
            continue;
        }
        node->state = Node::State::Reading;
        lock.unlock();
        if (beforeRead_) beforeRead_(node->hostPath);
        std::shared_ptr<const HostHandle> handle;
        std::shared_ptr<const DirectoryListing> listing;
        const int fd = openBelow(node->parent->fd(), node->hostName.c_str());
        if (fd >= 0) {
            handle = std::make_shared<const HostHandle>(fd);
            listing = DirectoryListing::read(*handle, node->hostPath, reserved_, devices, &stopping_);
        }
        std::vector<std::shared_ptr<Node>> below;
        if (listing) below = subdirectories(handle, node->hostPath, node->lengthBelowRoot, *listing);
        lock.lock();
        node->state = Node::State::Read;
        if (!node->dropped) {
            node->handle = std::move(handle);
            node->listing = std::move(listing);
            if (node->listing) {
                entriesAhead_ += node->listing->entries().size();
                ++directoriesAhead_;
            }
            insertBefore(std::next(node->place), below);
        }
        changed_.notify_all();
        // What was dropped meanwhile is closed outside the lock.
        lock.unlock();
        below.clear();
        handle.reset();
        listing.reset();
        node.reset();
        lock.lock();
    }
    --running_;
}

void ReadAhead::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        dropAll();
        changed_.notify_all();
    }
    for (auto& worker : workers_) worker.join();
    workers_.clear();
    std::lock_guard lock(mutex_);
    stopping_ = false;
    running_ = 0;
}

size_t ReadAhead::entriesAhead() const {
    std::lock_guard lock(mutex_);
    return entriesAhead_;
}

size_t ReadAhead::directoriesAhead() const {
    std::lock_guard lock(mutex_);
    return directoriesAhead_;
}

size_t ReadAhead::threadsRunning() const {
    std::lock_guard lock(mutex_);
    return running_;
}

} // namespace dosfs
