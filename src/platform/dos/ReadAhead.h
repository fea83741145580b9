#pragma once
// The directories a walk will enter next, read on threads of their own
// before it asks for them. A walk lists a directory, then enters its
// subdirectories one after the other, each whole tree before the next one:
// the plan holds the directories it will enter in that order, each known as
// soon as its parent was read. The threads read the first directories of the
// plan that nobody reads yet, each opened below its parent's descriptor and
// never through a link, as the walk opens it, and the walk takes them in its
// own order. What was read and not taken yet is bounded, in directories and
// in entries: the threads wait while the walk is that far behind.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/dos/DirectoryListing.h"
#include "platform/dos/PseudoDeviceCache.h"

namespace dosfs {

class ReadAhead {
public:
    struct Window {
        size_t directories = 256; // read and not taken (each holds its descriptor)
        size_t entries = 32768;   // of their listings
    };

    ReadAhead() = default;
    ~ReadAhead() { stop(); }
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // 0: nothing is read ahead. Stops what is under way.
    void setThreads(unsigned threads);
    unsigned threads() const { return wanted_; }
    void setWindow(const Window& window);

    // What the walk gets as it enters a subdirectory of an open directory.
    struct Taken {
        bool planned = false; // it was the next directory of the plan
        // Both set when it was read ahead: its descriptor and its listing.
        std::shared_ptr<const HostHandle> handle;
        std::shared_ptr<const DirectoryListing> listing;
    };
    // A directory the walk did not expect ends the plan; the directories of
    // the plan before the one entered are passed over and go.
    Taken take(const HostHandle* parent, std::string_view hostName);
    // The walk listed a directory itself: its subdirectories are the ones it
    // enters next, before the rest of the plan when it was the plan's next
    // directory, else in place of the plan.
    void listed(const std::shared_ptr<const HostHandle>& handle, const std::string& hostPath, size_t lengthBelowRoot,
                const DirectoryListing& listing, bool planned, const ReservedDirectories& reserved);
    // A directory the walk has left (its descriptor, its listing): closed
    // and freed on a reading thread, so that the walk's own goes on.
    void retire(std::shared_ptr<const void> held);
    // No more reading ahead: the threads end, what they read or hold open goes.
    void stop();
    // The walk is short of descriptors: everything read ahead goes, and from
    // now on half as many directories are held ahead.
    void giveBack();

    // What is read and not taken, and the threads that run.
    size_t entriesAhead() const;
    size_t directoriesAhead() const;
    size_t threadsRunning() const;
    // Called just before a directory of the plan is read, on the thread that
    // reads it (a reading thread, or the walk's while it would wait): a
    // test's hand-shake.
    void setBeforeRead(std::function<void(const std::string& hostPath)> hook) { beforeRead_ = std::move(hook); }

private:
    struct Node;
    using NodePointer = std::shared_ptr<Node>;
    using Plan = std::list<NodePointer>;
    // The walk's order of two directories of the plan: by the positions of
    // their steps below the directory the plan started from.
    struct EarlierInWalk {
        bool operator()(const NodePointer& a, const NodePointer& b) const;
    };
    struct Node {
        std::shared_ptr<const HostHandle> parent;
        std::string hostName;
        std::string hostPath;
        size_t lengthBelowRoot = 0;
        std::vector<uint32_t> order; // the position of each step, as EarlierInWalk compares them
        enum class State { Waiting, Reading, Read } state = State::Waiting;
        bool dropped = false;
        std::shared_ptr<const HostHandle> handle;
        std::shared_ptr<const DirectoryListing> listing;
        Plan::iterator place;
    };

    static std::vector<NodePointer> subdirectories(const std::shared_ptr<const HostHandle>& handle,
                                                   const std::string& hostPath, size_t lengthBelowRoot,
                                                   const std::vector<uint32_t>& order,
                                                   const DirectoryListing& listing);
    void insertBefore(Plan::iterator where, std::vector<NodePointer>& nodes);
    // The walk's batch: directories of the head of the plan, read, that it
    // takes without the lock. They are counted ahead until the walk next
    // takes the lock (settleBatch), as one change for all of them.
    static constexpr size_t BatchSize = 64;
    void refillBatch();
    Taken takeFromBatch(const HostHandle* parent, std::string_view hostName, bool& found);
    void leaveBatch(const Node& node);
    void settleBatch();
    void dropBatch();
    void returnBatch(); // to the head of the plan
    void drop(Plan::iterator node);
    void dropAll();
    bool mayRead() const { return hungry_ && !waiting_.empty(); }
    // After a change of what is ahead: the threads stop at the window and
    // start again only when the walk has taken half of it, so that they are
    // woken once for many directories rather than once for each.
    void updateHunger();
    // One waiting thread is woken; one that was woken and found work wakes
    // the next, so that the walk wakes one thread at most.
    void wakeOne();
    // Under the lock: what the walk retired goes to the threads, else back to
    // the walk to release outside the lock.
    std::vector<std::shared_ptr<const void>> handOverRetired();
    void limitDirectories();
    // The program's own descriptors besides those of the window and of the
    // directories retired (its tables, the walk's directories), which the
    // table is grown for too.
    static constexpr size_t DescriptorsBesideTheWindow = 64;
    void growDescriptorTable(int anyDescriptor);
    void startThreads(const ReservedDirectories& reserved);
    void work();
    // Under the lock: reads the earliest directory of the plan nobody reads
    // yet (there is one) and puts what it found in the plan; a thread woken
    // for it wakes the next. False when memory ran out.
    bool readNext(std::unique_lock<std::mutex>& lock, PseudoDeviceCache& devices, bool wakeNext);
    // Opens and lists a directory of the plan, and plans its subdirectories.
    void readNode(const Node& node, PseudoDeviceCache& devices, std::shared_ptr<const HostHandle>& handle,
                  std::shared_ptr<const DirectoryListing>& listing, std::vector<NodePointer>& below);

    unsigned wanted_ = 0;
    unsigned available_ = 0; // of them, the ones the system gave (the walk's thread alone uses it)
    Window window_;
    size_t directoryLimit_ = Window{}.directories; // within the descriptors the process may open
    size_t descriptorTable_ = 0;                   // the highest descriptor the table was grown to hold
    std::function<void(const std::string&)> beforeRead_;
    mutable std::mutex mutex_;
    std::condition_variable workToDo_;  // for the threads
    std::condition_variable nodeRead_;  // for the walk, waiting on a directory being read
    bool walkWaits_ = false;
    bool hungry_ = true;
    size_t idle_ = 0; // threads waiting for work
    Plan plan_;
    std::set<NodePointer, EarlierInWalk> waiting_; // of the plan, not read by anyone yet
    std::vector<uint32_t> takenOrder_;              // of the directory taken last
    PseudoDeviceCache walkDevices_;                 // the walk's thread alone uses it, and what follows
    std::deque<NodePointer> batch_;
    std::vector<std::shared_ptr<const void>> retired_;   // until the walk next takes the lock
    std::vector<std::shared_ptr<const void>> toRelease_; // handed over: for the threads (locked)
    size_t batchEntriesLeft_ = 0;                   // of directories that left the batch since it settled
    size_t batchDirectoriesLeft_ = 0;
    size_t entriesAhead_ = 0;
    size_t directoriesAhead_ = 0; // read and not taken, or being read
    size_t running_ = 0;
    std::atomic<bool> stopping_{false};
    ReservedDirectories reserved_; // fixed while the threads run
    std::vector<std::thread> workers_;
};

} // namespace dosfs
