#include "platform/dos/ReadAhead.h"

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <new>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/DosServices.h"
#include "platform/dos/AttributeMask.h"
#include "platform/dos/ThreadStart.h"
#include "platform/dos/WalkStep.h"

namespace dosfs {

// Compares child positions from the top down: {0}, then {0, 2}, then {1}. The first node in
// waiting_ is therefore the one the walk needs soonest.
bool ReadAhead::EarlierInWalk::operator()(const NodePointer& a, const NodePointer& b) const {
    // A directory comes before everything below it.
    return std::lexicographical_compare(a->order.begin(), a->order.end(), b->order.begin(), b->order.end());
}

void ReadAhead::setThreads(unsigned threads) {
    stop();
    wanted_ = threads;
    available_ = threads;
    descriptorTable_ = 0; // grown again at the first start: two system calls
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
    // With a limit of 1024 descriptors at most 256 directories are held; the lower bound of 1
    // keeps a tiny limit from turning reading ahead off.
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
    // In the plan before it waits: without memory for the rest, what is in
    // the plan and waits for nobody is read by the walk itself, and what is
    // not in it ends the plan when the walk enters it.
    try {
        for (auto& node : nodes) {
            node->place = plan_.insert(where, node);
            waiting_.insert(node);
        }
    } catch (const std::bad_alloc&) {
    }
}

// Takes a node out and gives back what it counted for; the caller holds the lock. A node still
// being read is only marked, and its reader discards the result when it sees the mark. One whose
// read failed was already uncounted in work(), hence the test for a listing.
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

// Two thresholds keep the threads from stopping and starting at every directory. With a limit of
// 64 directories, reading pauses at 64 and resumes once 32 or fewer are left and the entries are
// also down to half; in between the flag stays as it was.
void ReadAhead::updateHunger() {
    if (directoriesAhead_ >= directoryLimit_ || entriesAhead_ >= window_.entries) hungry_ = false;
    else if (directoriesAhead_ <= directoryLimit_ / 2 && entriesAhead_ <= window_.entries / 2) hungry_ = true;
}

void ReadAhead::wakeOne() {
    if (mayRead() && idle_ > 0) workToDo_.notify_one();
}

void ReadAhead::retire(std::shared_ptr<const void> held) {
    // Without threads (no walk under way) it goes at once.
    if (workers_.empty() || !held) return;
    // It waits for the walk's next hand-over, holding its descriptor a
    // little longer; no more of them than the window holds, so that the
    // descriptors stay within what the table was grown for. Past that, or
    // without memory, they go here.
    if (retired_.size() >= directoryLimit_) {
        retired_.clear();
        return;
    }
    try {
        retired_.push_back(std::move(held));
    } catch (const std::bad_alloc&) {
    }
}

std::vector<std::shared_ptr<const void>> ReadAhead::handOverRetired() {
    std::vector<std::shared_ptr<const void>> back;
    // The threads have not taken the last ones yet (they wait for the walk,
    // or have left): the walk releases these itself.
    if (running_ == 0 || !toRelease_.empty()) back.swap(retired_);
    else toRelease_.swap(retired_);
    return back;
}

void ReadAhead::settleBatch() {
    entriesAhead_ -= batchEntriesLeft_;
    directoriesAhead_ -= batchDirectoriesLeft_;
    batchEntriesLeft_ = 0;
    batchDirectoriesLeft_ = 0;
}

void ReadAhead::leaveBatch(const Node& node) {
    batchEntriesLeft_ += node.listing->entries().size();
    ++batchDirectoriesLeft_;
}

void ReadAhead::dropBatch() {
    for (const NodePointer& node : batch_) leaveBatch(*node);
    batch_.clear();
    settleBatch();
}

void ReadAhead::returnBatch() {
    // From its end, each in front of the plan; without memory for that, the
    // rest goes as if passed over.
    while (!batch_.empty()) {
        try {
            batch_.back()->place = plan_.insert(plan_.begin(), batch_.back());
        } catch (const std::bad_alloc&) {
            dropBatch();
            return;
        }
        batch_.pop_back();
    }
}

void ReadAhead::refillBatch() {
    // The read directories at the head of the plan, each with its listing, go
    // to the walk at once: it takes them one by one without the lock.
    while (batch_.size() < BatchSize && !plan_.empty()) {
        const NodePointer& head = plan_.front();
        if (head->state != Node::State::Read || !head->listing) break;
        batch_.push_back(head);
        plan_.pop_front();
    }
}

ReadAhead::Taken ReadAhead::takeFromBatch(const HostHandle* parent, std::string_view hostName, bool& found) {
    found = false;
    while (!batch_.empty()) {
        NodePointer node = std::move(batch_.front());
        batch_.pop_front();
        leaveBatch(*node);
        if (node->parent.get() != parent || node->hostName != hostName) continue; // passed over: it goes
        found = true;
        takenOrder_ = node->order;
        Taken taken{true, node->handle, node->listing};
        retire(std::move(node));
        return taken;
    }
    return {};
}

ReadAhead::Taken ReadAhead::take(const HostHandle* parent, std::string_view hostName) {
    if (available_ == 0) return {};
    bool inBatch = false;
    Taken fromBatch = takeFromBatch(parent, hostName, inBatch);
    if (inBatch) return fromBatch;
    // Released after the lock is let go.
    std::vector<std::shared_ptr<const void>> released;
    std::unique_lock lock(mutex_);
    settleBatch();
    released = handOverRetired();
    auto found = plan_.begin();
    while (found != plan_.end() && ((*found)->parent.get() != parent || (*found)->hostName != hostName)) ++found;
    if (found == plan_.end()) {
        dropAll();
        return {};
    }
    while (plan_.begin() != found) drop(plan_.begin());
    const NodePointer node = *found;
    // Its reader puts its subdirectories after it in the plan: it stays
    // there until they are. Meanwhile the walk reads the next directories
    // nobody reads yet itself rather than sleep, since on few processors its
    // sleep and wake-up cost what a read would.
    while (node->state == Node::State::Reading && mayRead()) readNext(lock, walkDevices_, false);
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
    refillBatch();
    const bool wasHungry = hungry_;
    updateHunger();
    if (hungry_ && !wasHungry) wakeOne();
    return taken;
}

void ReadAhead::listed(const std::shared_ptr<const HostHandle>& handle, const std::string& hostPath,
                       size_t lengthBelowRoot, const DirectoryListing& listing, bool planned,
                       const ReservedDirectories& reserved) {
    if (available_ == 0) return;
    std::vector<std::shared_ptr<const void>> released; // after the lock is let go
    std::lock_guard lock(mutex_);
    settleBatch();
    released = handOverRetired();
    // Its subdirectories come before what the walk holds of the plan.
    returnBatch();
    if (!planned) {
        dropAll();
        takenOrder_.clear();
    }
    std::vector<NodePointer> nodes;
    try {
        nodes = subdirectories(handle, hostPath, lengthBelowRoot, takenOrder_, listing);
    } catch (const std::bad_alloc&) {
        // The walk goes on alone until it enters a directory of the plan.
        dropAll();
        return;
    }
    insertBefore(plan_.begin(), nodes);
    updateHunger();
    if (running_ == 0 && !plan_.empty()) {
        growDescriptorTable(handle->fd());
        startThreads(reserved);
    } else {
        wakeOne();
    }
}

void ReadAhead::growDescriptorTable(int anyDescriptor) {
    // The kernel grows a process's table of descriptors as they pass its
    // size, and with other threads running each growth waits for all of
    // them (tens of milliseconds): grown once, before the threads start, to
    // what the window may hold open, within the limit.
    size_t wanted = 2 * directoryLimit_ + wanted_ + DescriptorsBesideTheWindow;
    struct rlimit descriptors;
    if (::getrlimit(RLIMIT_NOFILE, &descriptors) == 0 && descriptors.rlim_cur != RLIM_INFINITY)
        wanted = std::min<size_t>(wanted, descriptors.rlim_cur - 1);
    if (wanted <= descriptorTable_) return;
    const int highest = ::fcntl(anyDescriptor, F_DUPFD_CLOEXEC, static_cast<int>(wanted));
    if (highest >= 0) ::close(highest);
    descriptorTable_ = wanted;
}

void ReadAhead::startThreads(const ReservedDirectories& reserved) {
    // Threads that left when they had nothing to do are gone: joined at once.
    for (auto& worker : workers_) worker.join();
    workers_.clear();
    reserved_ = reserved;
    // The threads the system gave are all this walk asks for from now on;
    // with none the walk reads alone.
    running_ = dosfs::startThreads(workers_, available_, [this] { work(); });
    available_ = static_cast<unsigned>(running_);
    if (available_ == 0) dropAll();
}

void ReadAhead::work() {
    // A thread with nothing to read for this long leaves; the next plan
    // starts the threads again.
    constexpr auto Idle = std::chrono::seconds(1);
    // Named, so that top -H and a profile tell it from the program's own.
    ::pthread_setname_np(::pthread_self(), "readahead");
    PseudoDeviceCache devices;
    std::unique_lock lock(mutex_);
    bool woken = false;
    while (!stopping_.load(std::memory_order_relaxed)) {
        if (!toRelease_.empty()) {
            std::vector<std::shared_ptr<const void>> released;
            released.swap(toRelease_);
            lock.unlock();
            released.clear();
            lock.lock();
            continue;
        }
        if (!mayRead()) {
            ++idle_;
            woken = workToDo_.wait_for(lock, Idle, [&] { return stopping_.load() || mayRead(); });
            --idle_;
            if (!woken) break;
            continue;
        }
        const bool wakeNext = woken;
        woken = false;
        if (!readNext(lock, devices, wakeNext)) break;
    }
    --running_;
}

bool ReadAhead::readNext(std::unique_lock<std::mutex>& lock, PseudoDeviceCache& devices, bool wakeNext) {
    NodePointer node = *waiting_.begin();
    waiting_.erase(waiting_.begin());
    node->state = Node::State::Reading;
    ++directoriesAhead_;
    updateHunger();
    if (wakeNext) wakeOne();
    lock.unlock();
    if (beforeRead_) beforeRead_(node->hostPath);
    std::shared_ptr<const HostHandle> handle;
    std::shared_ptr<const DirectoryListing> listing;
    std::vector<NodePointer> below;
    // Without memory the directory is left for the walk to read itself.
    bool outOfMemory = false;
    try {
        readNode(*node, devices, handle, listing, below);
    } catch (const std::bad_alloc&) {
        outOfMemory = true;
        below.clear();
        listing.reset();
        handle.reset();
    }
    lock.lock();
    node->state = Node::State::Read;
    if (!node->dropped) {
        node->handle = std::move(handle);
        node->listing = std::move(listing);
        if (node->listing) entriesAhead_ += node->listing->entries().size();
        else --directoriesAhead_;
        const bool several = below.size() > 1;
        insertBefore(std::next(node->place), below);
        updateHunger();
        if (several) wakeOne();
    }
    if (walkWaits_) nodeRead_.notify_one();
    // What was dropped meanwhile is closed outside the lock.
    lock.unlock();
    below.clear();
    handle.reset();
    listing.reset();
    node.reset();
    lock.lock();
    return !outOfMemory;
}

void ReadAhead::readNode(const Node& node, PseudoDeviceCache& devices, std::shared_ptr<const HostHandle>& handle,
                         std::shared_ptr<const DirectoryListing>& listing, std::vector<NodePointer>& below) {
    const int fd = openBelow(node.parent->fd(), node.hostName.c_str());
    if (fd < 0) return;
    try {
        handle = std::make_shared<const HostHandle>(fd);
    } catch (const std::bad_alloc&) {
        ::close(fd);
        throw;
    }
    listing = DirectoryListing::read(*handle, node.hostPath, reserved_, devices, &stopping_);
    if (listing) below = subdirectories(handle, node.hostPath, node.lengthBelowRoot, node.order, *listing);
}

void ReadAhead::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        dropBatch();
        dropAll();
        workToDo_.notify_all();
    }
    for (auto& worker : workers_) worker.join();
    workers_.clear();
    retired_.clear();
    toRelease_.clear();
    std::lock_guard lock(mutex_);
    stopping_ = false;
    running_ = 0;
    takenOrder_.clear();
    hungry_ = true;
}

void ReadAhead::giveBack() {
    stop();
    directoryLimit_ = std::max<size_t>(1, directoryLimit_ / 2);
}

// Entries in listings read but not yet taken by the walk.
size_t ReadAhead::entriesAhead() const {
    std::lock_guard lock(mutex_);
    return entriesAhead_;
}

// Includes directories being read at this moment.
size_t ReadAhead::directoriesAhead() const {
    std::lock_guard lock(mutex_);
    return directoriesAhead_;
}

size_t ReadAhead::threadsRunning() const {
    std::lock_guard lock(mutex_);
    return running_;
}

} // namespace dosfs
