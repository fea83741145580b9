#include "platform/dos/ReadAhead.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <pthread.h>
#include <sys/resource.h>

#include "platform/DosServices.h"
#include "platform/dos/AttributeMask.h"
#include "platform/dos/PseudoDeviceCache.h"
#include "platform/dos/WalkStep.h"

namespace dosfs {

bool ReadAhead::EarlierInWalk::operator()(const NodePointer& a, const NodePointer& b) const {
    // A directory comes before everything below it.
    return std::lexicographical_compare(a->order.begin(), a->order.end(), b->order.begin(), b->order.end());
}

void ReadAhead::setThreads(unsigned threads) {
    stop();
    wanted_ = threads;
    limitDirectories();
}

void ReadAhead::setWindow(const Window& window) {
    stop();
    window_ = window;
    limitDirectories();
}

void ReadAhead::limitDirectories() {
    // Each directory ahead holds its descriptor: at most a quarter of what
    // the process may open, so that the walk's own opens never run short.
    directoryLimit_ = window_.directories;
    struct rlimit descriptors;
    if (::getrlimit(RLIMIT_NOFILE, &descriptors) == 0 && descriptors.rlim_cur != RLIM_INFINITY)
        directoryLimit_ = std::min<size_t>(directoryLimit_, std::max<rlim_t>(1, descriptors.rlim_cur / 4));
}

std::vector<ReadAhead::NodePointer> ReadAhead::subdirectories(const std::shared_ptr<const HostHandle>& handle,
                                                              const std::string& hostPath, size_t lengthBelowRoot,
                                                              const std::vector<uint32_t>& order,
                                                              const DirectoryListing& listing) {
    std::vector<NodePointer> nodes;
    const std::string prefix = hostPath.back() == '/' ? hostPath : hostPath + "/";
    for (const ListingEntry& entry : listing.entries()) {
        // The directories a walk's search for subdirectories shows: not the
        // hidden or system ones, which it passes over.
        if (!isEnterable(entry) || isTooDeep(lengthBelowRoot, entry, walkDirectoryLimit()) ||
            !matchesAttributeMask(entry.attribute, dos::AttributeDirectory))
            continue;
        auto node = std::make_shared<Node>();
        node->parent = handle;
        node->hostName = entry.hostName;
        node->hostPath = prefix + entry.hostName;
        node->lengthBelowRoot = lengthBelowRoot + 1 + entry.shortName.size();
        node->order.reserve(order.size() + 1);
        node->order = order;
        node->order.push_back(static_cast<uint32_t>(nodes.size()));
        nodes.push_back(std::move(node));
    }
    return nodes;
}

void ReadAhead::insertBefore(Plan::iterator where, std::vector<NodePointer>& nodes) {
    for (auto& node : nodes) {
        waiting_.insert(node);
        Node& inserted = *node;
        inserted.place = plan_.insert(where, std::move(node));
    }
}

void ReadAhead::drop(Plan::iterator node) {
    Node& dropped = **node;
    dropped.dropped = true;
    if (dropped.state == Node::State::Waiting) waiting_.erase(*node);
    if (dropped.state == Node::State::Reading) --directoriesAhead_;
    if (dropped.state == Node::State::Read && dropped.listing) {
        entriesAhead_ -= dropped.listing->entries().size();
        --directoriesAhead_;
    }
    plan_.erase(node);
}

void ReadAhead::dropAll() {
    while (!plan_.empty()) drop(plan_.begin());
}

void ReadAhead::updateHunger() {
    if (directoriesAhead_ >= directoryLimit_ || entriesAhead_ >= window_.entries) hungry_ = false;
    else if (directoriesAhead_ <= directoryLimit_ / 2 && entriesAhead_ <= window_.entries / 2) hungry_ = true;
}

void ReadAhead::wakeThreads(size_t count) {
    if (!mayRead() || idle_ == 0) return;
    if (count >= idle_) workToDo_.notify_all();
    else
        for (size_t i = 0; i < count; ++i) workToDo_.notify_one();
}

ReadAhead::Taken ReadAhead::take(const HostHandle* parent, std::string_view hostName) {
    if (wanted_ == 0) return {};
    std::unique_lock lock(mutex_);
    auto found = plan_.begin();
    while (found != plan_.end() && ((*found)->parent.get() != parent || (*found)->hostName != hostName)) ++found;
    if (found == plan_.end()) {
        dropAll();
        return {};
    }
    while (plan_.begin() != found) drop(plan_.begin());
    const NodePointer node = *found;
    // Its reader puts its subdirectories after it in the plan: it stays
    // there until they are.
    walkWaits_ = true;
    nodeRead_.wait(lock, [&] { return node->state != Node::State::Reading; });
    walkWaits_ = false;
    Taken taken;
    taken.planned = true;
    if (node->state == Node::State::Read && node->listing) {
        taken.handle = node->handle;
        taken.listing = node->listing;
    }
    takenOrder_ = node->order;
    drop(node->place);
    const bool wasHungry = hungry_;
    updateHunger();
    if (hungry_ && !wasHungry) wakeThreads(wanted_);
    return taken;
}

void ReadAhead::listed(const std::shared_ptr<const HostHandle>& handle, const std::string& hostPath,
                       size_t lengthBelowRoot, const DirectoryListing& listing, bool planned,
                       const ReservedDirectories& reserved) {
    if (wanted_ == 0) return;
    std::lock_guard lock(mutex_);
    if (!planned) {
        dropAll();
        takenOrder_.clear();
    }
    std::vector<NodePointer> nodes = subdirectories(handle, hostPath, lengthBelowRoot, takenOrder_, listing);
    const size_t added = nodes.size();
    insertBefore(plan_.begin(), nodes);
    updateHunger();
    if (running_ == 0 && !plan_.empty()) startThreads(reserved);
    else wakeThreads(added);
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
    // Named, so that top -H and a profile tell it from the program's own.
    ::pthread_setname_np(::pthread_self(), "readahead");
    PseudoDeviceCache devices;
    std::unique_lock lock(mutex_);
    while (!stopping_.load(std::memory_order_relaxed)) {
        if (!mayRead()) {
            ++idle_;
            const bool woken = workToDo_.wait_for(lock, Idle, [&] { return stopping_.load() || mayRead(); });
            --idle_;
            if (!woken) break;
            continue;
        }
        NodePointer node = *waiting_.begin();
        waiting_.erase(waiting_.begin());
        node->state = Node::State::Reading;
        ++directoriesAhead_;
        updateHunger();
        lock.unlock();
        if (beforeRead_) beforeRead_(node->hostPath);
        std::shared_ptr<const HostHandle> handle;
        std::shared_ptr<const DirectoryListing> listing;
        const int fd = openBelow(node->parent->fd(), node->hostName.c_str());
        if (fd >= 0) {
            handle = std::make_shared<const HostHandle>(fd);
            listing = DirectoryListing::read(*handle, node->hostPath, reserved_, devices, &stopping_);
        }
        std::vector<NodePointer> below;
        if (listing) below = subdirectories(handle, node->hostPath, node->lengthBelowRoot, node->order, *listing);
        lock.lock();
        node->state = Node::State::Read;
        if (!node->dropped) {
            node->handle = std::move(handle);
            node->listing = std::move(listing);
            if (node->listing) entriesAhead_ += node->listing->entries().size();
            else --directoriesAhead_;
            const size_t added = below.size();
            insertBefore(std::next(node->place), below);
            updateHunger();
            if (added > 1) wakeThreads(added - 1);
        }
        if (walkWaits_) nodeRead_.notify_one();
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
        workToDo_.notify_all();
    }
    for (auto& worker : workers_) worker.join();
    workers_.clear();
    std::lock_guard lock(mutex_);
    stopping_ = false;
    running_ = 0;
    takenOrder_.clear();
    hungry_ = true;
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
