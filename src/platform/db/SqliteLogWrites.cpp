#include "SqliteLogWrites.h"

#include "SqliteLibrary.h"

#include <platform/SystemLibrary.h>

#include <sqlite3.h>

#include <atomic>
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
// The most the engine's file system takes in one write: it writes no more than a page of 64 KiB
// itself, and cuts a longer write short.
constexpr int kPiece = 1 << 16;
// A frame's head in the log: the page's number, then the database's size in pages when the frame
// ends a commit (zero within one), then salts and checksums. The page follows it.
constexpr int kFrameHead = 24;

std::atomic<qint64> g_appends{0};
std::atomic<qint64> g_systemWrites{0};
std::atomic<qint64> g_statementJournals{0};

// The engine's own file system, which does the work.
sqlite3_vfs* g_engine = nullptr;
sqlite3_vfs g_layer = {};

// A file opened through the layer, the engine's own file after it. A log gathers its appends.
struct LayeredFile
{
    sqlite3_file head; // what the engine sees: first
    sqlite3_file* own;
    std::vector<char>* gathered; // a log's appends not handed over yet; none for other files
    sqlite3_int64 gatheredAt;
    bool commitHeadGathered;
};
constexpr int kOwnOffset = int((sizeof(LayeredFile) + 15) & ~std::size_t(15));

// The logs holding appends not handed over yet. A connection that ends its writing without a
// commit (a transaction rolled back after some of its pages went to the log) may still hold some
// when it lets go of the log's write lock; another connection may then write where they lie, so
// every log's appends are handed over before any connection lets go of a lock. The engine uses a
// file from one connection at a time, but that hand-over reaches the logs of every connection, so
// the gathered appends are kept under one lock of the layer's own.
std::mutex g_gatheredMutex;
std::set<LayeredFile*> g_holding;
std::atomic<int> g_holdingCount{0};

LayeredFile* layered(sqlite3_file* file)
{
    return reinterpret_cast<LayeredFile*>(file);
}

// With g_gatheredMutex held.
int handOver(LayeredFile* file)
{
    if (file->gathered == nullptr || file->gathered->empty())
        return SQLITE_OK;
    g_holding.erase(file);
    g_holdingCount = int(g_holding.size());
    int rc = SQLITE_OK;
    const std::vector<char>& gathered = *file->gathered;
    for (std::size_t done = 0; done < gathered.size() && rc == SQLITE_OK; done += kPiece) {
        ++g_systemWrites;
        rc = file->own->pMethods->xWrite(file->own, gathered.data() + done,
                                         int(qMin(gathered.size() - done, std::size_t(kPiece))),
                                         file->gatheredAt + sqlite3_int64(done));
    }
    file->gathered->clear();
    file->commitHeadGathered = false;
    return rc;
}

bool endsCommit(const void* data, int amount)
{
    if (amount != kFrameHead)
        return false;
    const auto* bytes = static_cast<const unsigned char*>(data);
    return (bytes[4] | bytes[5] | bytes[6] | bytes[7]) != 0;
}

int fileWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset)
{
    LayeredFile* const log = layered(file);
    if (log->gathered == nullptr)
        return log->own->pMethods->xWrite(log->own, data, amount, offset);
    std::lock_guard guard(g_gatheredMutex);
    if (amount >= kPiece) {
        if (const int rc = handOver(log); rc != SQLITE_OK)
            return rc;
        return log->own->pMethods->xWrite(log->own, data, amount, offset);
    }
    ++g_appends;
    std::vector<char>& gathered = *log->gathered;
    const bool follows = offset == log->gatheredAt + sqlite3_int64(gathered.size());
    if (!gathered.empty() && (!follows || gathered.size() + std::size_t(amount) > kGathered)) {
        if (const int rc = handOver(log); rc != SQLITE_OK)
            return rc;
    }
    if (gathered.empty()) {
        log->gatheredAt = offset;
        g_holding.insert(log);
        g_holdingCount = int(g_holding.size());
    }
    const auto* bytes = static_cast<const char*>(data);
    gathered.insert(gathered.end(), bytes, bytes + amount);
    if (endsCommit(data, amount)) {
        log->commitHeadGathered = true;
        return SQLITE_OK;
    }
    // The commit's last page: every frame of it goes to the system now, so that a failure is the
    // commit's and nothing of it waits on a sync the connection may not make.
    return log->commitHeadGathered ? handOver(log) : SQLITE_OK;
}

int fileClose(sqlite3_file* file)
{
    LayeredFile* const layer = layered(file);
    std::unique_lock guard(g_gatheredMutex);
    const int handed = handOver(layer);
    guard.unlock();
    const int rc = layer->own->pMethods->xClose(layer->own);
    delete layer->gathered;
    layer->gathered = nullptr;
    return handed != SQLITE_OK ? handed : rc;
}

// A method of the file's own, called on its own file.
template <auto method, typename... Args> auto passed(sqlite3_file* file, Args... args)
{
    sqlite3_file* const inner = layered(file)->own;
    return (inner->pMethods->*method)(inner, args...);
}

// The same after what the log gathered is handed over: a read, a sync, a size or a lock then sees
// the file as written.
template <auto method, typename... Args> int handedOverThen(sqlite3_file* file, Args... args)
{
    if (layered(file)->gathered != nullptr) {
        std::lock_guard guard(g_gatheredMutex);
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
        std::lock_guard guard(g_gatheredMutex);
        for (LayeredFile* const holding : std::set<LayeredFile*>(g_holding))
            handOver(holding);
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
        methods->xRead = handedOverThen<&sqlite3_io_methods::xRead>;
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
    layer->gathered = nullptr;
    layer->gatheredAt = 0;
    layer->commitHeadGathered = false;
    const int rc = g_engine->xOpen(g_engine, name, layer->own, flags, outFlags);
    if (rc != SQLITE_OK || layer->own->pMethods == nullptr)
        return rc;
    if ((flags & SQLITE_OPEN_SUBJOURNAL) != 0)
        ++g_statementJournals;
    // Without memory for it a log is written as the engine writes it.
    if ((flags & SQLITE_OPEN_WAL) != 0)
        layer->gathered = new (std::nothrow) std::vector<char>();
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
    return {g_appends.load(), g_systemWrites.load(), g_statementJournals.load()};
}

bool keepStatementJournalsInFiles()
{
    int (*configure)(int, ...) = nullptr;
    SqliteLibrary().resolve(configure, "sqlite3_config");
    return configure != nullptr && configure(SQLITE_CONFIG_STMTJRNL_SPILL, 0) == SQLITE_OK;
}

} // namespace SqliteLogWrites
