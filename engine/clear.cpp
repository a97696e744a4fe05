#include "engine/clear.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/decision.h"
#include "engine/folder_queue.h"
#include "engine/folder_tree.h"
#include "engine/parallel_walk.h"
#include "platform/fs.h"
#include "platform/in_use.h"
#include "platform/temp_root.h"

namespace sweepling {

namespace {

// A share of the files of one folder that go through the decision's second
// step, held compactly: for each file one byte for its type and flags, its
// name and a NUL, one after another, its size beside them; nothing per entry
// but that. A file the listing passed on unexamined (DirEntry::examined) is
// looked at, and decided, only when its batch is taken. A batch is also the
// share of a large folder that one thread takes at a time.
class FileBatch {
 public:
  void Add(const platform::DirEntry& entry) {
    const unsigned kind = static_cast<unsigned>(entry.type) | (entry.fixed ? kFixed : 0u) |
                          (entry.examined ? 0u : kUnexamined);
    records_.append(1, static_cast<char>(kind)).append(entry.name).push_back('\0');
    sizes_.push_back(entry.size);
  }

  std::size_t files() const { return sizes_.size(); }
  std::size_t bytes() const { return records_.size(); }

  // Calls `visit(file)` for every file, in listing order, with its name,
  // attributes, type, size and fixed flag, or, for one that came
  // unexamined, its name and type alone.
  template <class Visit>
  void ForEach(Visit visit) const {
    platform::DirEntry file;
    std::size_t i = 0;
    for (std::size_t at = 0; at < records_.size(); ++i) {
      const auto kind = static_cast<unsigned char>(records_[at]);
      const char* name = records_.c_str() + at + 1;
      const std::size_t length = std::strlen(name);
      file.name.assign(name, length);
      file.type = static_cast<platform::EntryType>(kind & 7u);
      file.fixed = (kind & kFixed) != 0;
      file.examined = (kind & kUnexamined) == 0;
      file.attributes = file.type == platform::EntryType::kFile && file.examined
                            ? static_cast<std::uint32_t>(platform::kAttrArchive)
                            : 0u;
      file.size = sizes_[i];
      file.id = platform::FileId{};
      file.changed = 0;
      file.mount_point = false;
      file.others = false;
      visit(file);
      at += 1 + length + 1;
    }
  }

 private:
  static constexpr unsigned kFixed = 8;
  static constexpr unsigned kUnexamined = 16;

  std::string records_;
  std::vector<std::uint64_t> sizes_;
};

// What one thread of a clear adds up. Each on a cache line of its own, and
// the files met passed on to the shared counter a few at a time: threads
// that write to one line for every file slow each other down.
struct alignas(64) Tally {
  static constexpr std::uint64_t kBatch = 64;

  std::uint64_t freed = 0;
  std::uint64_t unreported = 0;               // files met, not yet in `met`
  std::atomic<std::uint64_t>* met = nullptr;  // files met, for the progress bar

  void Met() {
    if (++unreported == kBatch) Flush();
  }
  void Flush() {
    if (unreported == 0) return;
    met->fetch_add(unreported, std::memory_order_relaxed);
    unreported = 0;
  }
};

// Carries out the deletes of one batch of `folder`'s files, deciding first
// those that came unexamined. A stopped clear ends with the file in hand;
// the rest of the batch stays.
void DecideBatch(platform::FolderSession& session, const std::string& folder,
                 const FileBatch& batch, ClearDecision& decision, Tally& tally) {
  bool stopped = false;
  batch.ForEach([&](platform::DirEntry& file) {
    if (stopped || (stopped = decision.Stopped())) return;
    if (!file.examined) {
      const platform::EntryType listed = file.type;
      // One that vanished since the listing is left out, as a listing
      // leaves it out.
      if (!session.ExamineEntry(folder, file)) return;
      if ((file.attributes & platform::kAttrDirectory) != 0 && !file.mount_point) {
        // Swapped for a folder since the listing, which the walk does not
        // enter: it stays, as a file swapped for a folder just before its
        // delete stays.
        file.attributes &= ~static_cast<std::uint32_t>(platform::kAttrDirectory);
        file.type = listed;
      }
      if (!decision.Listed(folder, file)) {
        if (IsFileEntry(file)) tally.Met();
        return;
      }
    }
    tally.freed += decision.Delete(session, folder, file);
    tally.Met();
  });
  if (stopped) decision.NotReached(folder);
}

// The batches of one folder not yet taken, in listing order: the thread that
// lists the folder adds them, and it and the threads that help take them,
// each batch once.
class BatchLine {
 public:
  void Add(std::unique_ptr<FileBatch> batch) {
    const std::lock_guard<std::mutex> guard(lock_);
    waiting_.push_back(std::move(batch));
  }

  // The next batch; null when none is waiting.
  std::unique_ptr<FileBatch> Take() {
    const std::lock_guard<std::mutex> guard(lock_);
    if (waiting_.empty()) return nullptr;
    std::unique_ptr<FileBatch> batch = std::move(waiting_.front());
    waiting_.pop_front();
    return batch;
  }

 private:
  std::mutex lock_;
  std::deque<std::unique_ptr<FileBatch>> waiting_;
};

// A large folder whose files several threads decide and delete together:
// the thread that lists it offers its batches here, and threads that have
// run out of folders of their own take some, as they come. What is offered
// stays until the offering thread has seen every helper leave.
class HelpBoard {
 public:
  // `offered` is called whenever there is more on offer, to rouse idle
  // threads.
  explicit HelpBoard(std::function<void()> offered) : offered_(std::move(offered)) {}

  // Offers the batches `line` holds and will hold of `folder`; false when
  // another folder is on offer (one is offered at a time).
  bool Offer(const std::string& folder, BatchLine& line, ClearDecision& decision) {
    {
      const std::lock_guard<std::mutex> guard(lock_);
      if (offered_folder_ != nullptr) return false;
      offered_folder_ = &folder;
      line_ = &line;
      decision_ = &decision;
    }
    offered_();
    return true;
  }

  // Says that the folder on offer has another batch waiting.
  void Added() { offered_(); }

  // Takes the folder on offer off the board; returns once every helper has
  // left it.
  void Withdraw() {
    std::unique_lock<std::mutex> guard(lock_);
    offered_folder_ = nullptr;
    left_.wait(guard, [this] { return helpers_ == 0; });
  }

  // Decides batches of the folder on offer until none is waiting; false when
  // it decided none.
  bool Help(platform::FolderSession& session, Tally& tally) {
    const std::string* folder = nullptr;
    BatchLine* line = nullptr;
    ClearDecision* decision = nullptr;
    {
      const std::lock_guard<std::mutex> guard(lock_);
      if (offered_folder_ == nullptr) return false;
      folder = offered_folder_;
      line = line_;
      decision = decision_;
      ++helpers_;
    }
    struct Leave {
      HelpBoard& board;
      ~Leave() {
        const std::lock_guard<std::mutex> guard(board.lock_);
        --board.helpers_;  // the last touch: the offering thread may go on now
        board.left_.notify_all();
      }
    } leave{*this};
    bool helped = false;
    for (std::unique_ptr<FileBatch> batch = line->Take(); batch != nullptr; batch = line->Take()) {
      DecideBatch(session, *folder, *batch, *decision, tally);
      helped = true;
    }
    return helped;
  }

 private:
  std::function<void()> offered_;
  std::mutex lock_;
  std::condition_variable left_;
  // The folder on offer (null: none), its batches and its decision.
  const std::string* offered_folder_ = nullptr;
  BatchLine* line_ = nullptr;
  ClearDecision* decision_ = nullptr;
  int helpers_ = 0;
};

// Decides every entry of one folder and carries out the deletes. Where
// `delete_while_listing` (FolderSession::DeletesWhileListing, in a clear)
// its files come unexamined and go out in batches, small at first, while
// the listing goes on, offered to the other threads from the first batch
// on, so that examining and deleting a large folder's files is shared from
// the start; elsewhere they are collected first and deleted after the
// listing (deleting while a directory is being read can there make the
// listing report entries twice or skip some), and a folder of several
// batches is offered then. The folders inside it go to `found` as the
// listing meets them.
template <class Found>
void DecideEntries(platform::FolderSession& session, const std::string& folder,
                   ClearDecision& decision, Tally& tally, HelpBoard* board,
                   bool delete_while_listing, Found found) {
  // Streamed batches start small, so that the first is shared out at once,
  // and double up to the collected size: the unlinks of one folder all take
  // that folder's lock in turn, and they go quicker where each thread
  // deletes long runs of names that neighbour each other in the listing
  // than where every thread takes runs of 256 in turn.
  constexpr std::size_t kFirstStreamedBatch = 256;  // files
  constexpr std::size_t kCollectedBatch = 4096;     // files
  constexpr std::size_t kBatchBytes = 64 * 1024;    // of names, whichever is reached first
  std::size_t per_batch = delete_while_listing ? kFirstStreamedBatch : kCollectedBatch;
  BatchLine line;
  std::size_t held = 0;
  std::size_t batches = 0;
  // However this ends, what was offered leaves the board, and its helpers
  // leave it, before the batches go.
  struct Withdraw {
    HelpBoard* board;
    bool offered = false;
    ~Withdraw() {
      if (offered) board->Withdraw();
    }
  } withdraw{board};
  const auto offer = [&] {
    if (board == nullptr) return;
    if (withdraw.offered) {
      board->Added();
    } else {
      withdraw.offered = board->Offer(folder, line, decision);
    }
  };
  auto batch = std::make_unique<FileBatch>();
  session.Enumerate(
      folder,
      [&](const platform::DirEntry& entry) {
        if (entry.name == "." || entry.name == "..") return;
        if (entry.examined && !decision.Listed(folder, entry)) {
          if (IsFileEntry(entry)) {
            ++held;
          } else if (!entry.mount_point && !entry.others) {
            found(entry);
          }
          return;
        }
        batch->Add(entry);
        if (batch->files() < per_batch && batch->bytes() < kBatchBytes) return;
        line.Add(std::move(batch));
        batch = std::make_unique<FileBatch>();
        ++batches;
        per_batch = std::min(per_batch * 2, kCollectedBatch);
        if (delete_while_listing) offer();
      },
      delete_while_listing ? platform::FolderSession::Report::kAllUnexamined
                           : platform::FolderSession::Report::kAllAndMountPoints);
  for (std::size_t i = 0; i < held; ++i) tally.Met();
  if (batch->files() > 0) {
    line.Add(std::move(batch));
    ++batches;
    if (delete_while_listing && withdraw.offered) board->Added();
  }
  if (!withdraw.offered && batches > 1) offer();
  for (std::unique_ptr<FileBatch> next = line.Take(); next != nullptr; next = line.Take()) {
    DecideBatch(session, folder, *next, decision, tally);
  }
}

// One folder of a walk. The walk lists a folder once, deletes its files and
// decides it once every folder inside it is decided: `pending` counts what is
// still open in it.
struct FolderNode {
  FolderNode* parent = nullptr;  // null for the root
  std::string name;              // in the parent; empty for the root
  std::uint32_t depth = 0;       // 0 for the root
  std::uint32_t index = 0;       // its place in the parent's listing
  // Its sub-folders in listing order: the first, and each one's next.
  FolderNode* first_child = nullptr;
  FolderNode* next_sibling = nullptr;
  // Its own listing and files until they are done, and each sub-folder until
  // it is decided.
  std::atomic<std::size_t> pending{1};
  FolderOutcome outcome;  // once decided
  bool read = false;      // its listing was read (a stopped clear may not have)
};

// A folder waiting to be read, with its path.
struct FolderTask {
  FolderNode* node = nullptr;
  std::string path;
};

// Whether the preview tells the lines of `a` before those of `b`: a folder
// before everything in it, and folders in one folder in listing order.
bool ToldBefore(const FolderNode* a, const FolderNode* b) {
  if (a == b) return false;
  while (a->depth > b->depth) {
    a = a->parent;
    if (a == b) return false;  // b holds a
  }
  while (b->depth > a->depth) {
    b = b->parent;
    if (a == b) return true;  // a holds b
  }
  while (a->parent != b->parent) {
    a = a->parent;
    b = b->parent;
  }
  return a->index < b->index;
}

// The preview's walk on several threads with its lines in one fixed order:
// each folder's files in listing order, the folders in the order of
// ToldBefore, which the tree alone fixes. Its folders wait here to be read,
// and the lines of a folder (reported by the one thread that reads it) are
// held until every folder before it has gone out; a folder taken when it is
// the next to go out streams its lines at once. What is held is bounded:
// beyond kHeldBytes a thread takes no folder but the next to go out, which
// is always waiting or being read, so the walk cannot stall. A folder whose
// turn comes while it is read sends out what it holds and streams the rest.
// A folder stays for the thread that found it, as in BasicFolderQueue,
// unless that thread has found others too: a chain of folders is read by the
// one thread that has its parents open. That thread is waiting or reading,
// never gone, so the next to go out is always taken in the end. Held lines
// go out in turns, each taken under the queue's lock and waited for without
// it, so that the other threads go on taking and handing on folders while
// lines go out (and while a thread waits to send its own), and the lines
// still go out in the order their turns came.
class OrderedFolders final : public OutcomeSink {
 public:
  using value_type = FolderTask;

  OrderedFolders(OutcomeSink& out, unsigned threads) : out_(out), found_by_(threads, 0) {}
  OrderedFolders(const OrderedFolders&) = delete;
  OrderedFolders& operator=(const OrderedFolders&) = delete;

  // The decision's sink.
  void Report(const EntryOutcome& outcome) override {
    Held* held = held_now;
    if (held != nullptr && next_out_now_.load(std::memory_order_acquire) == reading_now) {
      // Every folder before this one has gone out, or is going out, since
      // it was taken: what it holds goes out after them, and the rest
      // streams. Nothing else goes out until it has been read.
      {
        const Turn turn(*this, std::unique_lock(lock_));
        Emit(*held);
      }
      held_now = held = nullptr;
    }
    if (held == nullptr) {
      out_.Report(outcome);  // streaming, or the folders after the walk
      return;
    }
    held->Add(outcome);
  }
  void FilesDecided() override { out_.FilesDecided(); }

  // The walk's queue; the first folder pushed is the first to go out.
  void Push(unsigned worker, FolderTask task) {
    bool first = false;
    bool shared = false;
    {
      const std::lock_guard<std::mutex> guard(lock_);
      if (next_out_ == nullptr && !started_) {
        next_out_ = task.node;
        next_out_now_.store(next_out_, std::memory_order_release);
        started_ = true;
      }
      // Only another thread's folder can wake one: a folder that stays for
      // its finder waits for that thread, which is reading now.
      first = task.node == next_out_;
      shared = ++found_by_[worker] >= 2;
      waiting_.insert(Waiting{std::move(task), worker});
    }
    // The next to go out is for whichever thread may take it; one more
    // folder to share is one more for one thread (others would wake only
    // to meet on the lock and sleep again). Woken once the lock is free,
    // a thread takes it at once instead of sleeping on it again.
    if (first) {
      changed_.notify_all();
    } else if (shared) {
      changed_.notify_one();
    }
  }

  template <class Idle>
  bool Pop(unsigned worker, FolderTask& task, Idle /*idle*/) {
    std::unique_lock<std::mutex> guard(lock_);
    for (;;) {
      if (stopped_) return false;
      for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
        const bool next_out = it->task.node == next_out_;
        if (!next_out && held_bytes_ > kHeldBytes) break;  // later ones wait as well
        if (it->finder != worker && found_by_[it->finder] < 2) continue;
        --found_by_[it->finder];
        task = std::move(const_cast<Waiting&>(*it).task);
        waiting_.erase(it);
        ++reading_;
        Held& own = OwnHeld();
        own.folder.assign(task.path);
        own.records.clear();
        // Held even when it is the next to go out: the lines before it may
        // still be going out, and its first line waits for them.
        held_now = &own;
        reading_now = task.node;
        return true;
      }
      if (waiting_.empty() && reading_ == 0) return false;
      changed_.wait(guard);
    }
  }

  // The folder `node` this thread took last has been read and its folders
  // found: its lines go out if every folder before it has, and with them
  // those held after it.
  void Read(const FolderNode* node) {
    Held* held = held_now;
    held_now = nullptr;
    std::vector<Held> going_out;
    std::unique_lock<std::mutex> guard(lock_);
    const bool held_back = held_bytes_ > kHeldBytes;
    --reading_;
    if (held != nullptr && node != next_out_) {
      held_bytes_ += Bytes(*held);
      held_.emplace(node, std::move(*held));
      held = nullptr;
    } else {
      read_.insert(node);
      Advance(going_out);
    }
    // Waiting threads can take more only once the walk is over or while
    // the limit held them back (the next to go out has moved, or room is
    // made); any folder found here that they may take woke them already.
    if ((waiting_.empty() && reading_ == 0) || held_back || held_bytes_ > kHeldBytes)
      changed_.notify_all();
    if (held == nullptr && going_out.empty()) return;
    const Turn turn(*this, std::move(guard));
    if (held != nullptr) Emit(*held);
    for (const Held& next : going_out) Emit(next);
  }

  void Done() {}  // Read counts the folder done
  void Stop() {
    const std::lock_guard<std::mutex> guard(lock_);
    stopped_ = true;
    changed_.notify_all();
  }
  void Wake() {}

 private:
  static constexpr std::size_t kHeldBytes = 256u << 10;

  // The lines of one folder, held: each path without the folder's own,
  // which they all begin with, and each line's facts in a few bytes, so that
  // the room held takes several times as many lines.
  class Held {
   public:
    std::string folder;   // the path of the folder read
    std::string records;  // one after another, each line as Add writes it

    // One byte of type, reason and flags, the size and the length of the
    // path's rest as numbers of 7 bits a byte, the holder and the error
    // only where there are any, then the path's rest.
    void Add(const EntryOutcome& outcome) {
      const bool whole = outcome.path.substr(0, folder.size()) != folder;
      const std::string_view rest = whole ? outcome.path : outcome.path.substr(folder.size());
      const bool more = outcome.holder != 0 || outcome.error != 0;
      records.push_back(static_cast<char>(static_cast<unsigned>(outcome.type) |
                                          static_cast<unsigned>(outcome.reason) << 3 |
                                          (whole ? kWhole : 0u) | (more ? kMore : 0u)));
      AddNumber(outcome.size);
      AddNumber(rest.size());
      if (more) {
        AddNumber(outcome.holder);
        AddNumber(static_cast<std::uint32_t>(outcome.error));
      }
      records.append(rest);
    }

    // Calls `visit(outcome)` for every line, in the order added.
    template <class Visit>
    void ForEach(Visit visit) const {
      std::string path;
      for (std::size_t at = 0; at < records.size();) {
        const auto kind = static_cast<unsigned char>(records[at++]);
        EntryOutcome outcome;
        outcome.type = static_cast<platform::EntryType>(kind & 7u);
        outcome.reason = static_cast<KeepReason>((kind >> 3) & 7u);
        outcome.size = Number(at);
        const auto length = static_cast<std::size_t>(Number(at));
        if ((kind & kMore) != 0) {
          outcome.holder = static_cast<std::uint32_t>(Number(at));
          outcome.error = static_cast<int>(static_cast<std::uint32_t>(Number(at)));
        }
        const std::string_view rest(records.data() + at, length);
        at += length;
        if ((kind & kWhole) != 0) {
          path.assign(rest);
        } else {
          path.assign(folder).append(rest);
        }
        outcome.path = path;
        visit(outcome);
      }
    }

   private:
    static_assert(static_cast<unsigned>(platform::EntryType::kOther) < 8 && kKeepReasons <= 8,
                  "a type and a reason take three bits each");
    static constexpr unsigned kWhole = 64;  // the whole path follows (one not in `folder`)
    static constexpr unsigned kMore = 128;  // a holder and an error follow

    void AddNumber(std::uint64_t n) {
      for (; n >= 0x80; n >>= 7) records.push_back(static_cast<char>((n & 0x7f) | 0x80));
      records.push_back(static_cast<char>(n));
    }
    std::uint64_t Number(std::size_t& at) const {
      std::uint64_t n = 0;
      for (unsigned shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(records[at++]);
        n |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
        if ((byte & 0x80) == 0) return n;
      }
    }
  };
  struct Waiting {
    FolderTask task;
    unsigned finder;
  };
  struct Earlier {
    bool operator()(const Waiting& a, const Waiting& b) const {
      return ToldBefore(a.task.node, b.task.node);
    }
  };

  static Held& OwnHeld() {
    static thread_local Held own;
    return own;
  }
  static std::size_t Bytes(const Held& held) {
    return held.folder.capacity() + held.records.capacity();
  }

  // The right to send lines out, taken in order under the queue's lock
  // `queue`, which it lets go of at once: it is waited for, and held for as
  // long as it lives, without that lock.
  class Turn {
   public:
    Turn(OrderedFolders& folders, std::unique_lock<std::mutex> queue)
        : folders_(folders), ticket_(folders.turns_taken_++) {
      queue.unlock();
      std::unique_lock<std::mutex> guard(folders_.turn_lock_);
      folders_.turn_changed_.wait(guard, [this] { return folders_.turn_ == ticket_; });
    }
    ~Turn() {
      {
        const std::lock_guard<std::mutex> guard(folders_.turn_lock_);
        ++folders_.turn_;
      }
      folders_.turn_changed_.notify_all();
    }
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;

   private:
    OrderedFolders& folders_;
    const std::uint64_t ticket_;
  };

  // In a Turn.
  void Emit(const Held& held) {
    held.ForEach([this](const EntryOutcome& outcome) { out_.Report(outcome); });
  }

  // The folder after `node` in the order, once `node` and every folder that
  // holds it have been read (so their folders are all known); null after
  // the last.
  static const FolderNode* After(const FolderNode* node) {
    if (node->first_child != nullptr) return node->first_child;
    for (; node->parent != nullptr; node = node->parent) {
      if (node->next_sibling != nullptr) return node->next_sibling;
    }
    return nullptr;
  }

  // Under lock_: passes each folder read in turn, from next_out_ on, adding
  // the lines held of each to `going_out`, in order.
  void Advance(std::vector<Held>& going_out) {
    while (next_out_ != nullptr) {
      if (const auto it = held_.find(next_out_); it != held_.end()) {
        held_bytes_ -= Bytes(it->second);
        going_out.push_back(std::move(it->second));
        held_.erase(it);
      } else if (read_.erase(next_out_) == 0) {
        return;  // not read yet
      }
      next_out_ = After(next_out_);
      next_out_now_.store(next_out_, std::memory_order_release);
    }
  }

  static inline thread_local Held* held_now = nullptr;  // the lines this thread holds
  static inline thread_local const FolderNode* reading_now = nullptr;  // the folder it reads

  OutcomeSink& out_;
  std::mutex lock_;
  std::uint64_t turns_taken_ = 0;  // under lock_
  std::mutex turn_lock_;           // never held while lock_ is taken
  std::condition_variable turn_changed_;
  std::uint64_t turn_ = 0;  // the turn going out now, under turn_lock_
  std::condition_variable changed_;
  std::set<Waiting, Earlier> waiting_;
  std::vector<std::size_t> found_by_;  // folders waiting, by the thread that found them
  std::size_t reading_ = 0;
  bool stopped_ = false;
  bool started_ = false;
  const FolderNode* next_out_ = nullptr;
  std::atomic<const FolderNode*> next_out_now_{nullptr};  // next_out_, for a look without the lock
  std::unordered_map<const FolderNode*, Held> held_;      // read, lines held
  std::unordered_set<const FolderNode*> read_;            // read, lines out, not yet passed
  std::size_t held_bytes_ = 0;
};

// Calls `visit(node, path)` for every folder below `root` (whose path is
// `root_path`), breadth first: the root's sub-folders in listing order, then
// theirs grouped by parent in that order, and so on, as a level-by-level
// listing of the tree meets them.
template <class Visit>
void ForEachBelow(const FolderNode& root, const std::string& root_path, Visit visit) {
  std::vector<std::pair<const FolderNode*, std::string>> level{{&root, root_path}};
  std::vector<std::pair<const FolderNode*, std::string>> next;
  while (!level.empty()) {
    next.clear();
    for (const auto& [node, path] : level) {
      for (const FolderNode* child = node->first_child; child != nullptr;
           child = child->next_sibling) {
        std::string child_path = JoinPath(path, child->name);
        visit(*child, child_path);
        next.emplace_back(child, std::move(child_path));
      }
    }
    level.swap(next);
  }
}

// The clear's and the preview's side of the walk: each folder's entries
// decided and its files deleted as it is read, the folders in it noted as
// nodes of the tree and handed on, and each folder decided as soon as
// everything in it is, by the thread that finished the last of it (where
// `decide_in_walk`). A thread left without a folder helps with the files of
// a large one on the help board, if there is one.
class FolderReader {
 public:
  FolderReader(ClearDecision& decision, unsigned threads, bool decide_in_walk,
               bool delete_while_listing)
      : decision_(decision),
        decide_in_walk_(decide_in_walk),
        delete_while_listing_(delete_while_listing),
        tallies_(threads),
        nodes_(threads) {
    for (Tally& tally : tallies_) tally.met = &met_;
  }

  // The root's node: the tree the walk met hangs from it.
  FolderNode& top() { return top_; }
  void SetHelp(HelpBoard* help) { help_ = help; }

  template <class Queue>
  void Start(WalkThread<Queue>& thread) {
    // Before its first change, for the rest of its life: the clear's
    // threads change nothing outside the root, the preview's nothing
    // anywhere. Where the system cannot, they work as before.
    thread.session.ConfineThread();
  }

  template <class Queue>
  bool Idle(WalkThread<Queue>& thread) {
    return help_ != nullptr && help_->Help(thread.session, tallies_[thread.worker]);
  }

  // Whatever this thread has met reaches the bar, however it ends.
  template <class Queue>
  void End(WalkThread<Queue>& thread) {
    tallies_[thread.worker].Flush();
  }

  template <class Queue>
  bool Read(WalkThread<Queue>& thread, FolderTask& task) {
    // A stopped clear reads no folder more; the others stop looking too.
    if (decision_.Stopped()) return false;
    FolderNode* const node = task.node;
    node->read = true;
    std::deque<FolderNode>& mine = nodes_[thread.worker];
    FolderNode* last = nullptr;
    std::uint32_t listed = 0;
    DecideEntries(thread.session, task.path, decision_, tallies_[thread.worker], help_,
                  delete_while_listing_, [&](const platform::DirEntry& sub) {
                    FolderNode& child = mine.emplace_back();
                    child.parent = node;
                    child.name = sub.name;
                    child.depth = node->depth + 1;
                    child.index = listed++;
                    (last == nullptr ? node->first_child : last->next_sibling) = &child;
                    last = &child;
                    // Before anyone can take it: its decision passes on to
                    // this one.
                    node->pending.fetch_add(1, std::memory_order_relaxed);
                    thread.Found(FolderTask{&child, JoinPath(task.path, sub.name)});
                  });
    if constexpr (std::is_same_v<Queue, OrderedFolders>) thread.queue.Read(node);
    PassUp(thread.session, node, task.path);
    return true;
  }

  // Files met since the last call, for the progress bar.
  std::uint64_t TakeMet() { return met_.exchange(0); }

  std::uint64_t Freed() const {
    std::uint64_t freed = 0;
    for (const Tally& tally : tallies_) freed += tally.freed;
    return freed;
  }

 private:
  // Passes on that this thread is done with `node`, at `path`: a folder with
  // nothing open left in it is decided, and so on up.
  void PassUp(platform::FolderSession& session, FolderNode* node, std::string& path) {
    while (node->parent != nullptr && node->pending.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      if (decide_in_walk_) node->outcome = decision_.DecideFolder(session, path);
      path.resize(path.size() - node->name.size() - 1);
      node = node->parent;
    }
  }

  ClearDecision& decision_;
  const bool decide_in_walk_;
  const bool delete_while_listing_;
  HelpBoard* help_ = nullptr;
  std::vector<Tally> tallies_;
  std::atomic<std::uint64_t> met_{0};
  FolderNode top_;
  // The nodes of the folders each thread met, in storage that never moves.
  std::vector<std::deque<FolderNode>> nodes_;
};

// Reads the tree below `root` through `queue` with `reader` on every thread
// of `sessions`, telling `progress` of the files met.
template <class Queue>
void ReadTree(WalkSessions& sessions, Queue& queue, FolderReader& reader, const std::string& root,
              ProgressSink& progress) {
  queue.Push(0, FolderTask{&reader.top(), root});
  // The preview's folders are read whole by one thread each, so that their
  // lines come in listing order.
  HelpBoard board([&queue] { queue.Wake(); });
  const bool helped = sessions.threads() > 1 && !std::is_same_v<Queue, OrderedFolders>;
  reader.SetHelp(helped ? &board : nullptr);
  ParallelWalk(
      sessions, queue, reader,
      [&] {
        // Only the calling thread talks to the progress sink.
        for (std::uint64_t n = reader.TakeMet(); n > 0; --n) progress.Advance();
      },
      // Each worker's thread ends with the walk, and its confinement with
      // it; the calling thread stays free.
      WorkerThreads::kOwnThreads);
  reader.SetHelp(nullptr);
}

// The paths of the folders below a root, each whole path held once: a
// folder's path begins the path of its first folder without sub-folders (of
// itself, where it has none), so only those are held and every other is a
// view of one of them. For a chain of folders N deep that is one path, not N
// paths of up to N names.
struct FolderPaths {
  std::deque<std::string> held;          // storage that never moves
  FolderViews views;                     // in the order of ForEachBelow
  std::vector<const FolderNode*> nodes;  // nodes[i] is at views[i]
};

FolderPaths PathsBelow(const FolderNode& top, const std::string& root) {
  constexpr std::size_t kNoEntry = static_cast<std::size_t>(-1);
  struct Entry {
    const FolderNode* node;
    std::size_t parent;  // kNoEntry: the root
    std::size_t length;  // of the whole path
    std::size_t first_child = kNoEntry;
  };
  // Breadth first, as ForEachBelow: the root's folders, then theirs, ...
  std::vector<Entry> entries;
  const auto add_children = [&](const FolderNode& node, std::size_t at, std::size_t length) {
    for (const FolderNode* child = node.first_child; child != nullptr;
         child = child->next_sibling) {
      if (at != kNoEntry && entries[at].first_child == kNoEntry)
        entries[at].first_child = entries.size();
      entries.push_back(Entry{child, at, length + 1 + child->name.size()});
    }
  };
  add_children(top, kNoEntry, root.size());
  for (std::size_t i = 0; i < entries.size(); ++i)
    add_children(*entries[i].node, i, entries[i].length);

  FolderPaths paths;
  std::vector<const std::string*> whole(entries.size());
  const char separator = platform::PathSeparator();
  std::vector<const FolderNode*> up;
  // Children come after their parents: backwards, each folder's first
  // child has its path before the folder needs it.
  for (std::size_t i = entries.size(); i-- > 0;) {
    if (entries[i].first_child != kNoEntry) {
      whole[i] = whole[entries[i].first_child];
      continue;
    }
    up.clear();
    for (std::size_t at = i; at != kNoEntry; at = entries[at].parent)
      up.push_back(entries[at].node);
    std::string& path = paths.held.emplace_back();
    path.reserve(entries[i].length);
    path.append(root);
    for (auto it = up.rbegin(); it != up.rend(); ++it)
      path.append(1, separator).append((*it)->name);
    whole[i] = &path;
  }
  paths.views.reserve(entries.size());
  paths.nodes.reserve(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    paths.views.push_back(std::string_view(*whole[i]).substr(0, entries[i].length));
    paths.nodes.push_back(entries[i].node);
  }
  return paths;
}

// Tells the decision's sink what became of the folders decided in the walk,
// in the order the decision would have decided them in.
void ReportDecidedFolders(ClearDecision& decision, const FolderNode& top, const std::string& root) {
  FolderPaths paths = PathsBelow(top, root);
  std::unordered_map<std::string_view, const FolderNode*> node_at;
  node_at.reserve(paths.views.size());
  for (std::size_t i = 0; i < paths.views.size(); ++i)
    node_at.emplace(paths.views[i], paths.nodes[i]);
  OrderDeepestFirst(paths.views, root);
  std::vector<FolderOutcome> decided(paths.views.size());
  for (std::size_t i = 0; i < paths.views.size(); ++i) {
    if (const auto it = node_at.find(paths.views[i]); it != node_at.end())
      decided[i] = it->second->outcome;
  }
  decision.ReportFolders(paths.views, decided);
}

// The walk that the clear and the preview share, over a root already opened
// and judged, in one pass on `threads` threads: every folder is read once, as
// the statistics read the tree, its files decided and deleted and the folders
// in it queued for whichever thread is free (a thread keeps to the part of
// the tree it has open); each folder is decided as soon as everything in it
// is, by the thread that finished the last of it. The files of a large folder
// are shared out among the threads left idle. Where a folder cannot go while
// another session holds it open, the folders are decided after the walk
// instead, on the calling thread. Either way the outcome sink hears of the
// folders after every file, in the order of ClearDecision::Folders.
ClearTotals Walk(platform::TempRoot&& opened, platform::FolderSession::Mode mode,
                 const platform::InUseSnapshot& in_use, const ClearOptions& options,
                 DeleteAction& action, OutcomeSink* outcomes, ProgressSink& progress,
                 unsigned threads) {
  ClearTotals totals;
  if (!opened.accepted()) totals.refusal = opened.problem();
  if (opened.accepted()) {
    const std::string root = opened.path();
    platform::FolderSession session(std::move(opened), mode, &in_use);
    if (session.IsOpen()) {
      WalkSessions sessions(session, threads);
      threads = sessions.threads();
      const bool decide_in_walk = platform::FolderSession::RemovesFoldersHeldOpen();
      const bool delete_while_listing = mode == platform::FolderSession::Mode::kClear &&
                                        platform::FolderSession::DeletesWhileListing();
      // The preview's lines come in one order whatever the threads do.
      std::optional<OrderedFolders> in_order;
      if (mode == platform::FolderSession::Mode::kRead && outcomes != nullptr)
        in_order.emplace(*outcomes, threads);
      ClearDecision decision(root, in_use, options, action, in_order ? &*in_order : outcomes);
      FolderReader reader(decision, threads, decide_in_walk, delete_while_listing);
      if (in_order) {
        ReadTree(sessions, *in_order, reader, root, progress);
      } else {
        BasicFolderQueue<FolderTask> queue(threads);
        ReadTree(sessions, queue, reader, root, progress);
      }
      sessions.CloseShared();

      // A stopped clear keeps the folders it did not read, and those above them.
      totals.stopped = decision.Stopped();
      if (totals.stopped) {
        ForEachBelow(reader.top(), root, [&](const FolderNode& node, const std::string& path) {
          if (!node.read) decision.NotReached(path);
        });
      }
      // The folders go to the sink after every file: decided here where the
      // walk could not decide them.
      if (!decide_in_walk) {
        FolderPaths paths = PathsBelow(reader.top(), root);
        OrderDeepestFirst(paths.views, root);
        decision.Folders(session, paths.views);
      } else if (outcomes != nullptr) {
        ReportDecidedFolders(decision, reader.top(), root);
      }
      totals.reclaimed = static_cast<double>(reader.Freed());
      totals.deleted = decision.deleted();
      totals.kept = decision.kept();
      totals.kept_because = decision.kept_because();
    }
  }
  progress.Reset();
  return totals;
}

}  // namespace

double ClearFolder(const std::string& root, ProgressSink& progress) {
  return ClearFolder(root, progress, ClearOptions{});
}

double ClearFolder(const std::string& root, ProgressSink& progress, const ClearOptions& options) {
  return TryClearFolder(root, progress, options).reclaimed;
}

ClearTotals TryClearFolder(const std::string& root, ProgressSink& progress,
                           const ClearOptions& options) {
  platform::TempRoot opened(root, options.root_answer_wait);
  if (!opened.accepted()) {
    // No snapshot for a root that stays alone; the walk only tells why.
    progress.Reset();
    ClearTotals refused;
    refused.refusal = opened.problem();
    return refused;
  }
  if (opened.KnownEmpty()) {
    // Nothing to delete, so nothing in use to keep: no snapshot, which
    // reads every process and is most of an empty folder's clear.
    progress.Reset();
    return {};
  }
  // Taken before anything under the root is opened (the root itself is).
  const platform::InUseSnapshot in_use = platform::InUseSnapshot::Take(root);
  DeleteForReal action;
  return Walk(std::move(opened), platform::FolderSession::Mode::kClear, in_use, options, action,
              nullptr, progress, 0);
}

double ClearFolder(const std::string& root, ProgressSink& progress,
                   const platform::InUseSnapshot& in_use, unsigned threads) {
  return ClearFolder(root, progress, in_use, ClearOptions{}, threads);
}

double ClearFolder(const std::string& root, ProgressSink& progress,
                   const platform::InUseSnapshot& in_use, const ClearOptions& options,
                   unsigned threads) {
  DeleteForReal action;
  return Walk(platform::TempRoot(root, options.root_answer_wait),
              platform::FolderSession::Mode::kClear, in_use, options, action, nullptr, progress,
              threads)
      .reclaimed;
}

ClearTotals ClearFolderReporting(const std::string& root, ProgressSink& progress,
                                 const platform::InUseSnapshot& in_use, const ClearOptions& options,
                                 OutcomeSink& outcomes, unsigned threads) {
  DeleteForReal action;
  return Walk(platform::TempRoot(root, options.root_answer_wait),
              platform::FolderSession::Mode::kClear, in_use, options, action, &outcomes, progress,
              threads);
}

ClearTotals ClearFolderWithAction(const std::string& root, const platform::InUseSnapshot& in_use,
                                  DeleteAction& action, unsigned threads) {
  NullProgress progress;
  return Walk(platform::TempRoot(root), platform::FolderSession::Mode::kClear, in_use,
              ClearOptions{}, action, nullptr, progress, threads);
}

ClearTotals PreviewClear(const std::string& root, const platform::InUseSnapshot& in_use,
                         const ClearOptions& options, OutcomeSink& outcomes, unsigned threads) {
  DeleteNothing action;
  NullProgress progress;
  return Walk(platform::TempRoot(root, options.root_answer_wait),
              platform::FolderSession::Mode::kRead, in_use, options, action, &outcomes, progress,
              threads);
}

}  // namespace sweepling
