#include "SqliteLogWrites.h"

#include "SqliteLibrary.h"

#include <platform/SystemLibrary.h>

#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <set>
#include <type_traits>
#include <vector>

namespace SqliteLogWrites {
namespace {

// Appends beyond this are handed over before more are gathered: a batch's commit writes hundreds
// of megabytes to the log.
constexpr std::size_t kGathered = std::size_t(1) << 20;
// The most of a log read ahead at once when the engine reads its frames whole, one after another,
// and the first run of such reads: the engine's recovery of a log left behind reads its frames
// until the first that no longer belongs, which in a log written over since its last checkpoint
// comes after a few frames. A run that follows the last one doubles.
constexpr sqlite3_int64 kAhead = sqlite3_int64(1) << 20;
constexpr sqlite3_int64 kFirstAhead = sqlite3_int64(1) << 16;
// The most the engine's file system takes in one write: it writes no more than a page of 64 KiB
// itself, and cuts a longer write short.
constexpr int kPiece = 1 << 16;
// A log starts with a head of its own. Each frame then holds a head, the page's number, then the
// database's size in pages when the frame ends a commit (zero within one), then salts and
// checksums; the page follows it.
constexpr sqlite3_int64 kLogHead = 32;
constexpr int kFrameHead = 24;

std::atomic<qint64> g_appends{0};
std::atomic<qint64> g_systemWrites{0};
std::atomic<qint64> g_statementJournals{0};
std::atomic<qint64> g_headsRewritten{0};

// The engine's own file system, which does the work.
sqlite3_vfs* g_engine = nullptr;
sqlite3_vfs g_layer = {};

// What the layer holds of a log or a statement journal, neither of which other programs read
// until the engine is done with what it wrote: appends not handed over yet and, for a log, a run
// of whole frames read ahead with the heads the engine has written over since.
struct Held
{
    Held(bool isLog, bool deletedOnClose) : log(isLog), dropsOnClose(!isLog && deletedOnClose) {}

    const bool log;
    // A statement journal deleted as it closes: what it gathered need not reach the system.
    const bool dropsOnClose;
    std::vector<char> gathered;
    sqlite3_int64 gatheredAt = 0;
    bool commitHeadGathered = false;
    std::vector<char> ahead;
    sqlite3_int64 aheadAt = 0;
    sqlite3_int64 aheadRun = 0;
    sqlite3_int64 lastServed = -1;
    std::size_t rewrittenFrom = 0;
    std::size_t rewrittenTo = 0;
};

// A file opened through the layer, the engine's own file after it.
struct LayeredFile
{
    sqlite3_file head; // what the engine sees: first
    sqlite3_file* own;
    Held* held; // none for the files passed through untouched
};
constexpr int kOwnOffset = int((sizeof(LayeredFile) + 15) & ~std::size_t(15));

// The logs holding appends or frames read ahead. A connection that ends its writing without a
// commit (a transaction rolled back after some of its pages went to the log) may still hold some
// when it lets go of the log's write lock; another connection may then write where they lie, so
// every log's appends are handed over, and what it read ahead let go, before any connection lets
// go of a lock. The engine uses a file from one connection at a time, but that hand-over reaches
// the logs of every connection, so what the layer holds is kept under one lock of its own.
std::mutex g_heldMutex;
std::set<LayeredFile*> g_holding;
std::atomic<int> g_holdingCount{0};

LayeredFile* layered(sqlite3_file* file)
{
    return reinterpret_cast<LayeredFile*>(file);
}

void holding(LayeredFile* file, bool holds)
{
    if (holds)
        g_holding.insert(file);
    else
        g_holding.erase(file);
    g_holdingCount = int(g_holding.size());
}

int writeOut(LayeredFile* file, const char* bytes, std::size_t size, sqlite3_int64 at)
{
    int rc = SQLITE_OK;
    for (std::size_t done = 0; done < size && rc == SQLITE_OK; done += kPiece) {
        ++g_systemWrites;
        rc = file->own->pMethods->xWrite(file->own, bytes + done, int(qMin(size - done, std::size_t(kPiece))),
                                         at + sqlite3_int64(done));
    }
    return rc;
}

// The appends and rewritten heads go to the system, and the frames read ahead are let go. With
// g_heldMutex held.
int handOver(LayeredFile* file)
{
    Held* const held = file->held;
    if (held == nullptr || (held->gathered.empty() && held->ahead.empty()))
        return SQLITE_OK;
    holding(file, false);
    int rc = writeOut(file, held->gathered.data(), held->gathered.size(), held->gatheredAt);
    if (rc == SQLITE_OK && held->rewrittenTo > held->rewrittenFrom)
        rc = writeOut(file, held->ahead.data() + held->rewrittenFrom, held->rewrittenTo - held->rewrittenFrom,
                      held->aheadAt + sqlite3_int64(held->rewrittenFrom));
    held->gathered.clear();
    held->commitHeadGathered = false;
    held->ahead.clear();
    held->lastServed = -1;
    held->rewrittenFrom = held->rewrittenTo = 0;
    return rc;
}

bool endsCommit(const void* data, int amount)
{
    if (amount != kFrameHead)
        return false;
    const auto* bytes = static_cast<const unsigned char*>(data);
    return (bytes[4] | bytes[5] | bytes[6] | bytes[7]) != 0;
}

// A read of a whole frame, head and page, at a frame's place.
bool wholeFrame(int amount, sqlite3_int64 offset)
{
    const int page = amount - kFrameHead;
    return page >= 512 && page <= 65536 && (page & (page - 1)) == 0 && offset >= kLogHead &&
           (offset - kLogHead) % amount == 0;
}

bool withinAhead(const Held& held, int amount, sqlite3_int64 offset)
{
    return !held.ahead.empty() && offset >= held.aheadAt &&
           offset + amount <= held.aheadAt + sqlite3_int64(held.ahead.size());
}

constexpr int kNotServed = -1;

// The engine reads a log's frames whole, one after another, where it finds them again after a
// crash and where its commit rewrites the heads of frames it wrote early and changed since (each
// frame read, then its head written with new checksums: tens of thousands of frames in a large
// batch). Such a read is served from a run of frames read ahead at once. Only the connection
// that holds the log's write lock, or its recovery, reads so, and no one else writes those frames
// while it holds it. With g_heldMutex held.
int readAhead(LayeredFile* file, void* data, int amount, sqlite3_int64 offset)
{
    Held& held = *file->held;
    if (!wholeFrame(amount, offset))
        return kNotServed;
    if (!withinAhead(held, amount, offset)) {
        const bool follows = !held.ahead.empty() && offset == held.aheadAt + sqlite3_int64(held.ahead.size());
        if (const int rc = handOver(file); rc != SQLITE_OK)
            return rc;
        sqlite3_int64 size = 0;
        if (file->own->pMethods->xFileSize(file->own, &size) != SQLITE_OK)
            return kNotServed;
        held.aheadRun = follows ? qMin(held.aheadRun * 2, kAhead) : kFirstAhead;
        const sqlite3_int64 frames = qMin(qMax(held.aheadRun / amount, sqlite3_int64(2)), (size - offset) / amount);
        if (frames < 2)
            return kNotServed;
        held.ahead.resize(std::size_t(frames * amount));
        if (file->own->pMethods->xRead(file->own, held.ahead.data(), int(held.ahead.size()), offset) != SQLITE_OK) {
            held.ahead.clear();
            return kNotServed;
        }
        held.aheadAt = offset;
        holding(file, true);
    }
    std::memcpy(data, held.ahead.data() + (offset - held.aheadAt), std::size_t(amount));
    held.lastServed = offset;
    return SQLITE_OK;
}

int fileRead(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset)
{
    LayeredFile* const layer = layered(file);
    if (layer->held == nullptr)
        return layer->own->pMethods->xRead(layer->own, data, amount, offset);
    std::lock_guard guard(g_heldMutex);
    if (layer->held->log) {
        if (const int rc = readAhead(layer, data, amount, offset); rc != kNotServed)
            return rc;
    }
    if (const int rc = handOver(layer); rc != SQLITE_OK)
        return rc;
    return layer->own->pMethods->xRead(layer->own, data, amount, offset);
}

int fileWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset)
{
    LayeredFile* const layer = layered(file);
    Held* const held = layer->held;
    if (held == nullptr)
        return layer->own->pMethods->xWrite(layer->own, data, amount, offset);
    std::lock_guard guard(g_heldMutex);
    // The head of the frame just read, written anew. The frames read ahead may run past the last
    // of the transaction into what an earlier one left in the file, where the commit's own frames
    // are then appended: those go the way of every append.
    if (held->log && amount == kFrameHead && offset == held->lastServed) {
        const std::size_t at = std::size_t(offset - held->aheadAt);
        std::memcpy(held->ahead.data() + at, data, std::size_t(amount));
        held->rewrittenFrom = held->rewrittenTo > held->rewrittenFrom ? qMin(held->rewrittenFrom, at) : at;
        held->rewrittenTo = qMax(held->rewrittenTo, at + std::size_t(amount));
        ++g_headsRewritten;
        return SQLITE_OK;
    }
    if (!held->ahead.empty() || amount >= kPiece) {
        if (const int rc = handOver(layer); rc != SQLITE_OK)
            return rc;
        if (amount >= kPiece)
            return layer->own->pMethods->xWrite(layer->own, data, amount, offset);
    }
    ++g_appends;
    std::vector<char>& gathered = held->gathered;
    const bool follows = offset == held->gatheredAt + sqlite3_int64(gathered.size());
    if (!gathered.empty() && (!follows || gathered.size() + std::size_t(amount) > kGathered)) {
        if (const int rc = handOver(layer); rc != SQLITE_OK)
            return rc;
    }
    if (gathered.empty()) {
        held->gatheredAt = offset;
        if (held->log)
            holding(layer, true);
    }
    const auto* bytes = static_cast<const char*>(data);
    gathered.insert(gathered.end(), bytes, bytes + amount);
    if (!held->log)
        return SQLITE_OK;
    if (endsCommit(data, amount)) {
        held->commitHeadGathered = true;
        return SQLITE_OK;
    }
    // The commit's last page: every frame of it goes to the system now, so that a failure is the
    // commit's and nothing of it waits on a sync the connection may not make.
    return held->commitHeadGathered ? handOver(layer) : SQLITE_OK;
}

int fileClose(sqlite3_file* file)
{
    LayeredFile* const layer = layered(file);
    std::unique_lock guard(g_heldMutex);
    if (layer->held != nullptr && layer->held->dropsOnClose)
        layer->held->gathered.clear();
    const int handed = handOver(layer);
    guard.unlock();
    const int rc = layer->own->pMethods->xClose(layer->own);
    delete layer->held;
    layer->held = nullptr;
    return handed != SQLITE_OK ? handed : rc;
}

// A method of the file's own, called on its own file.
template <auto method, typename... Args> auto passed(sqlite3_file* file, Args... args)
{
    sqlite3_file* const inner = layered(file)->own;
    return (inner->pMethods->*method)(inner, args...);
}

// The same after what the layer holds of the file is handed over: a sync, a size or a lock then
// sees the file as written.
template <auto method, typename... Args> int handedOverThen(sqlite3_file* file, Args... args)
{
    if (layered(file)->held != nullptr) {
        std::lock_guard guard(g_heldMutex);
        if (const int rc = handOver(layered(file)); rc != SQLITE_OK)
            return rc;
    }
    return passed<method>(file, args...);
}

// A lock of the log's index let go (the write lock at the end of a transaction among them): every
// log's appends go to the system first. What fails to go is dropped, as in every hand-over: kept, a
// commit that failed could reach the file later in one piece, and a recovery after a crash would
// take it for committed. The connection letting go after a rollback needs none of it; only a
// transaction under way at the same moment on another database of this process, whose pages went
// to its log early, would lose them to the failed write, which the engine cannot be told of here.
int shmLock(sqlite3_file* file, int offset, int n, int flags)
{
    if ((flags & SQLITE_SHM_UNLOCK) != 0 && g_holdingCount.load() > 0) {
        std::lock_guard guard(g_heldMutex);
        for (LayeredFile* const holds : std::set<LayeredFile*>(g_holding))
            handOver(holds);
    }
    return passed<&sqlite3_io_methods::xShmLock>(file, offset, n, flags);
}

// Sets 'slot' to the layer's method where the engine's file has one.
template <typename Method> void offer(Method& slot, Method engine, std::type_identity_t<Method> layers)
{
    slot = engine != nullptr ? layers : nullptr;
}

// The layer's methods for files whose own methods are 'engine's: the same version, and a method
// wherever the engine has one, since the engine tells what a file can do by which are there.
const sqlite3_io_methods* methodsFor(const sqlite3_io_methods* engine)
{
    static std::mutex mutex;
    static std::map<const sqlite3_io_methods*, std::unique_ptr<sqlite3_io_methods>> made;
    std::lock_guard guard(mutex);
    std::unique_ptr<sqlite3_io_methods>& methods = made[engine];
    if (!methods) {
        methods = std::make_unique<sqlite3_io_methods>();
        *methods = {};
        methods->iVersion = engine->iVersion;
        methods->xClose = fileClose;
        methods->xRead = fileRead;
        methods->xWrite = fileWrite;
        methods->xTruncate = handedOverThen<&sqlite3_io_methods::xTruncate>;
        methods->xSync = handedOverThen<&sqlite3_io_methods::xSync>;
        methods->xFileSize = handedOverThen<&sqlite3_io_methods::xFileSize>;
        methods->xLock = handedOverThen<&sqlite3_io_methods::xLock>;
        methods->xUnlock = handedOverThen<&sqlite3_io_methods::xUnlock>;
        methods->xCheckReservedLock = handedOverThen<&sqlite3_io_methods::xCheckReservedLock>;
        methods->xFileControl = handedOverThen<&sqlite3_io_methods::xFileControl>;
        methods->xSectorSize = passed<&sqlite3_io_methods::xSectorSize>;
        methods->xDeviceCharacteristics = passed<&sqlite3_io_methods::xDeviceCharacteristics>;
        if (engine->iVersion >= 2) {
            offer(methods->xShmMap, engine->xShmMap, passed<&sqlite3_io_methods::xShmMap>);
            offer(methods->xShmLock, engine->xShmLock, shmLock);
            offer(methods->xShmBarrier, engine->xShmBarrier, passed<&sqlite3_io_methods::xShmBarrier>);
            offer(methods->xShmUnmap, engine->xShmUnmap, passed<&sqlite3_io_methods::xShmUnmap>);
        }
        if (engine->iVersion >= 3) {
            offer(methods->xFetch, engine->xFetch, passed<&sqlite3_io_methods::xFetch>);
            offer(methods->xUnfetch, engine->xUnfetch, passed<&sqlite3_io_methods::xUnfetch>);
        }
    }
    return methods.get();
}

int systemOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    LayeredFile* const layer = layered(file);
    layer->head.pMethods = nullptr;
    layer->own = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + kOwnOffset);
    layer->held = nullptr;
    const int rc = g_engine->xOpen(g_engine, name, layer->own, flags, outFlags);
    if (rc != SQLITE_OK || layer->own->pMethods == nullptr)
        return rc;
    if ((flags & SQLITE_OPEN_SUBJOURNAL) != 0)
        ++g_statementJournals;
    // Without memory for it a file is written as the engine writes it.
    if ((flags & (SQLITE_OPEN_WAL | SQLITE_OPEN_SUBJOURNAL)) != 0)
        layer->held = new (std::nothrow) Held((flags & SQLITE_OPEN_WAL) != 0, (flags & SQLITE_OPEN_DELETEONCLOSE) != 0);
    layer->head.pMethods = methodsFor(layer->own->pMethods);
    return rc;
}

// The rest of the file system is the engine's own.
template <auto method, typename... Args> auto engines(sqlite3_vfs*, Args... args)
{
    return (g_engine->*method)(g_engine, args...);
}

bool layUnderEngine()
{
    sqlite3_vfs* (*find)(const char*) = nullptr;
    int (*registerLayer)(sqlite3_vfs*, int) = nullptr;
    SqliteLibrary().resolve(find, "sqlite3_vfs_find");
    SqliteLibrary().resolve(registerLayer, "sqlite3_vfs_register");
    if (find == nullptr || registerLayer == nullptr)
        return false;
    g_engine = find(nullptr);
    if (g_engine == nullptr || g_engine->iVersion < 1)
        return false;
    g_layer.iVersion = qMin(g_engine->iVersion, 3);
    g_layer.szOsFile = kOwnOffset + g_engine->szOsFile;
    g_layer.mxPathname = g_engine->mxPathname;
    g_layer.zName = "quorvel";
    g_layer.xOpen = systemOpen;
    g_layer.xDelete = engines<&sqlite3_vfs::xDelete>;
    g_layer.xAccess = engines<&sqlite3_vfs::xAccess>;
    g_layer.xFullPathname = engines<&sqlite3_vfs::xFullPathname>;
    offer(g_layer.xDlOpen, g_engine->xDlOpen, engines<&sqlite3_vfs::xDlOpen>);
    offer(g_layer.xDlError, g_engine->xDlError, engines<&sqlite3_vfs::xDlError>);
    offer(g_layer.xDlSym, g_engine->xDlSym, engines<&sqlite3_vfs::xDlSym>);
    offer(g_layer.xDlClose, g_engine->xDlClose, engines<&sqlite3_vfs::xDlClose>);
    g_layer.xRandomness = engines<&sqlite3_vfs::xRandomness>;
    g_layer.xSleep = engines<&sqlite3_vfs::xSleep>;
    g_layer.xCurrentTime = engines<&sqlite3_vfs::xCurrentTime>;
    offer(g_layer.xGetLastError, g_engine->xGetLastError, engines<&sqlite3_vfs::xGetLastError>);
    if (g_layer.iVersion >= 2)
        offer(g_layer.xCurrentTimeInt64, g_engine->xCurrentTimeInt64, engines<&sqlite3_vfs::xCurrentTimeInt64>);
    if (g_layer.iVersion >= 3) {
        offer(g_layer.xSetSystemCall, g_engine->xSetSystemCall, engines<&sqlite3_vfs::xSetSystemCall>);
        offer(g_layer.xGetSystemCall, g_engine->xGetSystemCall, engines<&sqlite3_vfs::xGetSystemCall>);
        offer(g_layer.xNextSystemCall, g_engine->xNextSystemCall, engines<&sqlite3_vfs::xNextSystemCall>);
    }
    return registerLayer(&g_layer, 1) == SQLITE_OK;
}

} // namespace

bool install()
{
    static const bool installed = layUnderEngine();
    return installed;
}

Counts counts()
{
    return {g_appends.load(), g_systemWrites.load(), g_statementJournals.load(), g_headsRewritten.load()};
}

bool keepStatementJournalsInFiles()
{
    int (*configure)(int, ...) = nullptr;
    SqliteLibrary().resolve(configure, "sqlite3_config");
    return configure != nullptr && configure(SQLITE_CONFIG_STMTJRNL_SPILL, 0) == SQLITE_OK;
}

} // namespace SqliteLogWrites
