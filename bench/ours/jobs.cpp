// Recording jobs through the DLL's exports, with the stand-in receiver.
#include "bench/worker.h"
#include "stand_ins/host/driver_library.h"
#include "stand_ins/host/installed_receiver.h"

#include <psapi.h>

#include <filesystem>
#include <numeric>
#include <random>

namespace
{

constexpr uint32_t kOperations = 1'000'000;
constexpr uint32_t kOperationsPerPoll = 500;
constexpr uint32_t kUsesOfEachPath = 10;
constexpr uint32_t kMixCopy = R2_COPYPEN << 8 | R2_COPYPEN;
constexpr uint32_t kRopSourceCopy = 0xCCCC;
constexpr uint32_t kThirtyTwoBits = 6;
constexpr int32_t kPageSide = 4096;

// While it lives, this process may run on every processor of the machine, as it could before the bench kept it to one.
// The receiver, which a job starts, is a program of its own and no side of a row: started meanwhile, it runs wherever
// the system puts it, as it does for a user, and does not take turns with the recorder on the recorder's processor.
class WholeMachine
{
public:
    WholeMachine()
    {
        Require(GetProcessAffinityMask(GetCurrentProcess(), &m_own, &m_machine) &&
                    SetProcessAffinityMask(GetCurrentProcess(), m_machine),
                "the processors could not be chosen");
    }

    WholeMachine(const WholeMachine&) = delete;
    WholeMachine& operator=(const WholeMachine&) = delete;

    ~WholeMachine() { SetProcessAffinityMask(GetCurrentProcess(), m_own); }

private:
    DWORD_PTR m_own = 0;
    DWORD_PTR m_machine = 0;
};

// A job of one page. Its file is kept as the request's output. Otherwise it is kept beside the job files until the job
// is gone: the receiver then only renames it, and the deleting of many megabytes does not fall in the job's end.
class Job
{
public:
    explicit Job(const Request& request)
        : m_kept(request.output.empty() ? std::filesystem::temp_directory_path() / "bench-job.kept"
                                        : std::filesystem::absolute(request.output)),
          m_discard(request.output.empty()), m_receiver(L"--keep \"" + m_kept.wstring() + L'"')
    {
        DrvDevmode devmode = {};
        m_driver.GetDefDM(nullptr, kDefaultDeviceName, &devmode.publicPart);
        const WholeMachine receiverUnpinned; // the job starts the receiver
        Require(m_driver.StartJob(m_job, L"Benchmark", 1, &devmode.publicPart, 0) &&
                    m_driver.StartPage(m_job, nullptr, kPageSide, kPageSide, DMORIENT_PORTRAIT, 600, 0),
                "the job could not be started");

        constexpr uint32_t kMetrics[] = {sizeof(uint32_t)};
        const FONTOBJ face{.flFontType = TRUETYPE_FONTTYPE};
        const BRUSHOBJ solid{};
        const LINEATTRS thin{.elWidth = 1};
        m_font = m_driver.Job_AddFont(m_job, &face, kMetrics, nullptr, 0, 0, 0);
        m_brush = m_driver.Job_AddBrush(m_job, &solid, RGB(20, 60, 140), 0, nullptr);
        m_pen = m_driver.Job_AddLineAttrs(m_job, &thin);
    }

    ~Job()
    {
        if (!m_ended)
            End();
        m_driver.FinishDrv(m_job);
        std::error_code ignored;
        if (m_discard)
            std::filesystem::remove(m_kept, ignored);
    }

    // The seconds in which the job writes its object tables, its end record and the rest of its buffer, and closes its
    // file; in the same call the receiver hears of the end and renames the file. Ending the page polls the receiver,
    // and is left out like the other polls.
    double End()
    {
        m_ended = true;
        m_driver.FinishPage(m_job);
        return SecondsOf([&] { m_driver.EndJob(m_job, 0); });
    }

    // Equal numbers give equal paths.
    JobRef AddPath(int32_t number)
    {
        const POINTFIX points[] = {{number, 0}, {number + 900, 70}, {number + 800, 600}, {number + 50, 700}};
        const RECTL bounds{number, 0, number + 900, 700};
        const PathHeader header{.curveCount = std::size(points)};
        const Subpath outline{.pointCount = std::size(points), .points = points};
        return m_driver.Job_AddPath(m_job, &header, &bounds, 1, &outline);
    }

    JobRef AddSquareBitmap(std::span<uint32_t> pixels, int32_t side)
    {
        const SURFOBJ surface{.sizlBitmap = {side, side},
                              .cjBits = static_cast<uint32_t>(pixels.size_bytes()),
                              .pvBits = pixels.data(),
                              .pvScan0 = pixels.data(),
                              .lDelta = side * int32_t{sizeof(uint32_t)},
                              .iBitmapFormat = kThirtyTwoBits,
                              .fjBitmap = kBitmapTopDown};
        return m_driver.Job_AddSurf(m_job, &surface, nullptr);
    }

    bool Line(const RECTL& ends)
    {
        return m_driver.Job_OperLineTo(m_job, kNoObject, m_brush, nullptr, &ends, &ends, kMixCopy);
    }

    bool Fill(JobRef path)
    {
        const FillRefs refs{kNoObject, {path, m_brush}};
        return m_driver.Job_OperFillPath(m_job, &refs, nullptr, &kOrigin, kMixCopy, WINDING);
    }

    bool Stroke(JobRef path)
    {
        const StrokeRefs refs{kNoObject, {path, m_brush, m_pen, kNoObject}};
        return m_driver.Job_OperStrokePath(m_job, &refs, nullptr, nullptr, kMixCopy);
    }

    bool Transfer(JobRef bitmap, const RECTL& target)
    {
        const BlitRefs refs{.source = bitmap};
        return m_driver.Job_OperBitBlt(m_job, &refs, nullptr, &target, &kOrigin, nullptr, nullptr, kRopSourceCopy);
    }

    bool Text(const RECTL& box)
    {
        static constexpr std::wstring_view kWord = L"invoice";
        static GLYPHPOS glyphs[kWord.size()];
        const STROBJ string{kWord.size(), 0, 0, box, glyphs, kWord.data()};
        const TextRefs refs{kNoObject, {m_font, m_brush}};
        return m_driver.Job_AddStr(m_job, &string, m_font, 0, 0, 0, nullptr, nullptr) &&
               m_driver.Job_OperText(m_job, &refs, nullptr, nullptr, nullptr, nullptr, kMixCopy);
    }

private:
    static constexpr POINTL kOrigin{};

    const std::filesystem::path m_kept;
    const bool m_discard;
    const InstalledReceiver m_receiver;
    const DriverLibrary m_driver;
    JobRecorder* m_job = m_driver.StartDrv(nullptr, kDefaultDeviceName);
    JobRef m_font = kNoObject;
    JobRef m_brush = kNoObject;
    JobRef m_pen = kNoObject;
    bool m_ended = false;
};

// Each operation that polls the receiver counts as an average one.
template <typename Operation>
double SecondsWithoutPolls(uint32_t count, Operation operation)
{
    double seconds = 0;
    for (uint32_t number = 0; number < count;)
    {
        seconds += SecondsOf([&] {
            while (++number % kOperationsPerPoll != 0)
                Require(operation(number), "an operation failed");
        });
        Require(operation(number), "an operation failed");
    }
    return seconds * kOperationsPerPoll / (kOperationsPerPoll - 1);
}

double RecordMixed(const Request& request)
{
    constexpr int32_t kIconSide = 32;
    Job job(request);
    std::vector<uint32_t> pixels(kIconSide * kIconSide);
    const JobRef icon = job.AddSquareBitmap(pixels, kIconSide);
    const JobRef path = job.AddPath(0);
    const double seconds = SecondsWithoutPolls(kOperations, [&](uint32_t number) {
        const int32_t x = number % kPageSide;
        const int32_t y = number / kPageSide;
        const RECTL box{x, y, x + kIconSide, y + kIconSide};
        switch (number % 5)
        {
        case 0:
            return job.Line(box);
        case 1:
            return job.Fill(path);
        case 2:
            return job.Stroke(path);
        case 3:
            return job.Transfer(icon, box);
        default:
            return job.Text(box);
        }
    });
    return seconds + job.End();
}

constexpr size_t kBufferBytes = 256 << 10;

// A copy of the input: the output, or a file that is deleted once the time is taken. Like a job, the copy closes its
// file in its time.
class Copy
{
public:
    explicit Copy(const Request& request)
        : m_path(request.output.empty() ? request.input + ".copy" : request.output), m_discard(request.output.empty()),
          m_file(CreateFileW(m_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }

    Copy(const Copy&) = delete;
    Copy& operator=(const Copy&) = delete;

    ~Copy()
    {
        Close();
        std::error_code ignored;
        if (m_discard)
            std::filesystem::remove(m_path, ignored);
    }

    HANDLE File() const { return m_file.Get(); }
    void Close() { m_file.Reset(); }

private:
    const std::filesystem::path m_path;
    const bool m_discard;
    UniqueHandle m_file;
};

void WriteAll(HANDLE file, std::span<const uint8_t> bytes)
{
    DWORD written = 0;
    Require(WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                written == bytes.size(),
            "a write failed");
}

// As many bytes as the input has, in as many pieces as the job had operations, through a buffer.
double WriteBuffered(const Request& request)
{
    const size_t size = std::filesystem::file_size(request.input);
    const Bytes piece(size / kOperations, 1);
    Copy copy(request);

    Bytes buffer(kBufferBytes);
    return SecondsOf([&] {
        for (size_t left = size; left != 0;)
        {
            size_t used = 0;
            for (; used < left && used + piece.size() <= buffer.size(); used += piece.size())
                std::memcpy(&buffer[used], piece.data(), piece.size());
            DWORD written = 0;
            Require(WriteFile(copy.File(), buffer.data(), std::min(used, left), &written, nullptr), "a write failed");
            left -= written;
        }
        copy.Close();
    });
}

// The same write, but with the thread waiting where a job polls the receiver, for about as long as a poll lasts. Like
// the polls, the waits are left out of the time.
double WriteBufferedWithWaits(const Request& request)
{
    constexpr DWORD kMillisecondsOfAPoll = 1;
    const size_t size = std::filesystem::file_size(request.input);
    const Bytes piece(size / kOperations, 1);
    Copy copy(request);

    Bytes buffer(kBufferBytes);
    size_t used = 0;
    const double seconds = SecondsWithoutPolls(kOperations, [&](uint32_t number) {
        std::memcpy(&buffer[used], piece.data(), piece.size());
        used += piece.size();
        if (used + piece.size() > buffer.size())
            WriteAll(copy.File(), std::span(buffer).first(std::exchange(used, 0)));
        if (number % kOperationsPerPoll == 0)
            Sleep(kMillisecondsOfAPoll);
        return true;
    });
    const Bytes rest(size - piece.size() * kOperations, 1);
    return seconds + SecondsOf([&] {
               WriteAll(copy.File(), std::span(buffer).first(used));
               WriteAll(copy.File(), rest);
               copy.Close();
           });
}

// The figure is the seconds of one operation, with the adding of its path. The input is the count of operations.
double RecordPaths(const Request& request)
{
    const uint32_t count = std::stoul(request.input);
    Job job(request);
    const auto fill = [&, paths = count / kUsesOfEachPath](uint32_t number) {
        return job.Fill(job.AddPath(static_cast<int32_t>(number % paths)));
    };
    return SecondsWithoutPolls(count, fill) / count;
}

// As RecordPaths, but each round of uses takes the paths in an order of its own, so that no path follows the one before
// it as it did the last time: every path is found through the job's index.
double RecordShuffledPaths(const Request& request)
{
    const uint32_t count = std::stoul(request.input);
    const uint32_t paths = count / kUsesOfEachPath;
    std::vector<int32_t> order(paths);
    std::vector<int32_t> numbers;
    std::minstd_rand random;
    for (uint32_t use = 0; use < kUsesOfEachPath; ++use)
    {
        std::iota(order.begin(), order.end(), 0);
        std::ranges::shuffle(order, random);
        numbers.insert(numbers.end(), order.begin(), order.end());
    }
    numbers.resize(count);
    Job job(request);
    const auto fill = [&](uint32_t number) { return job.Fill(job.AddPath(numbers[number % numbers.size()])); };
    return SecondsWithoutPolls(count, fill) / count;
}

size_t PrivateBytes()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    Require(GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters)) && counters.PagefileUsage != 0,
            "the private memory is unknown");
    return counters.PagefileUsage;
}

// The figure is the most private bytes that the whole process had after any bitmap, or at the job's end.
double RecordBitmaps(const Request& request)
{
    constexpr int kBitmaps = 200;
    constexpr int32_t kSide = 1024;
    std::vector<uint32_t> pixels(kSide * kSide);
    std::ranges::generate(pixels, std::minstd_rand());
    size_t most = 0;
    {
        Job job(request);
        for (int i = 0; i < kBitmaps; ++i)
        {
            std::ranges::rotate(pixels, pixels.begin() + 1);
            const JobRef bitmap = job.AddSquareBitmap(pixels, kSide);
            Require(bitmap == JobRef(i + 1) && job.Transfer(bitmap, {0, 0, kSide, kSide}), "a bitmap was lost");
            most = std::max(most, PrivateBytes());
        }
    }
    return static_cast<double>(std::max(most, PrivateBytes()));
}

const Works kWorks{
    {"record", RecordMixed},
    {"buffered-write", WriteBuffered},
    {"buffered-write-with-waits", WriteBufferedWithWaits},
    {"record-paths", RecordPaths},
    {"record-shuffled-paths", RecordShuffledPaths},
    {"record-bitmaps", RecordBitmaps},
};

} // namespace
