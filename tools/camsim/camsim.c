/*
 * Simulated V4L2 camera, preloaded into a process with LD_PRELOAD.
 *
 * It plays the device $TQ310_SYSROOT/dev/video0 at the system-call level:
 * open, ioctl (QUERYCAP, G_FMT, S_FMT, REQBUFS, QUERYBUF, QBUF, DQBUF,
 * STREAMON, STREAMOFF, S_CTRL of the exposure controls), mmap, munmap,
 * select, poll and close. Every other call, and every call while
 * TQ310_SYSROOT is unset or empty, goes to the C library unchanged.
 *
 * Frames are YUYV 640 x 480 made from an image file (PNG, or binary PGM/PPM),
 * stretched to the frame; their brightness follows the absolute exposure that
 * was set (exposure 80 shows the image as it is, 160 twice as bright).
 *
 * What it shows and how it misbehaves comes from the control file
 * $TQ310_SYSROOT/tmp/camsim.ctl, one directive per line, read at each open
 * of the device and again whenever the file changes:
 *   image <path>            the picture (no image: a mid-grey frame)
 *   then <ms> <path>        <ms> after the latest STREAMON the picture becomes
 *                           <path> (a card photographed early and late in one
 *                           stream)
 *   rate <ms>               interval between frames (default 33)
 *   frames <n>              deliver n more frames, then none ("no frame")
 *   vanish <n>              after n more frames the device is gone (ENODEV)
 *   format <w> <h> <fourcc> <bytesperline>   what G_FMT reports
 *                           (default 640 480 YUYV 1280; fourcc as 4 letters)
 *   sfmt <w> <h>            the size S_FMT answers with (default: as asked)
 *   buffers <n>             buffers granted by REQBUFS (default: as asked)
 *   buflen <bytes>          length of each buffer (default 614400)
 *   errorframes             every frame carries V4L2_BUF_FLAG_ERROR
 *   stamp                   the first two pixels of each frame show its
 *                           sequence number (low byte) as their grey level
 *   eintr <n>               the next n S_CTRL calls are interrupted (EINTR)
 *   badindex <n>            DQBUF reports buffer index n (any 32-bit value,
 *                           e.g. 0xffffffff) instead of the buffer it filled
 *   fail <step> [n]         the step fails (n times, default always):
 *                           open (EBUSY), gfmt, sfmt, reqbufs (EBUSY),
 *                           querybuf, mmap, qbuf, streamon, exposure
 *                           (EXPOSURE_AUTO), exposureabs, dqbuf (EIO)
 * Each device call is appended to $TQ310_SYSROOT/tmp/camsim.log as one line
 * "<ms> <CALL> <values...>", <ms> on the monotonic clock.
 */
#define _GNU_SOURCE
#undef _FORTIFY_SOURCE

#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <linux/videodev2.h>
#include <png.h>
#include <poll.h>
#include <pthread.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <sys/select.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#define FRAME_W 640
#define FRAME_H 480
/* YUYV packs two pixels into four bytes, so a frame takes two bytes per pixel: 640 * 480 * 2 =
   614400. */
#define FRAME_BYTES (FRAME_W * FRAME_H * 2)
#define MAX_BUFFERS 16
/* Longest single sleep of select and poll while they wait for the device. Between sleeps they ask
   deviceWait again, so a changed control file, a QBUF or a STREAMON from another thread is noticed
   within about 10 ms. */
#define SLICE_MS 10

/* The values index both stepNames and Config.fail, so a new step goes in the same position in the
   enum and in the name table, before S_COUNT. */
enum Step { S_OPEN, S_GFMT, S_SFMT, S_REQBUFS, S_QUERYBUF, S_MMAP, S_QBUF, S_STREAMON,
            S_EXPOSURE, S_EXPOSUREABS, S_DQBUF, S_COUNT };
static const char* const stepNames[S_COUNT] = { "open", "gfmt", "sfmt", "reqbufs", "querybuf", "mmap",
                                                "qbuf", "streamon", "exposure", "exposureabs", "dqbuf" };

/* Settings from the control file. A reload resets the whole struct through defaults, and fail and
   eintr are counted down in place, so a reload also starts those counts afresh. */
struct Config {
    char image[1024];
    char thenImage[1024];
    long thenMs;      /* -1: no switch */
    int rate;
    long frames;      /* -1 unlimited */
    long vanish;      /* -1 never */
    unsigned fmtW, fmtH, fmtFourcc, fmtBpl;
    unsigned sfmtW, sfmtH; /* 0: as asked */
    int buffers;           /* -1: as asked */
    unsigned buflen;
    int errorFrames;
    int stamp;
    long eintr;
    int badIndexSet;
    unsigned badIndex;     /* index DQBUF reports when badIndexSet */
    long fail[S_COUNT];    /* 0 none, -1 always, n times */
};

/* One granted buffer. The offset is the key by which mmap finds it, addr is NULL while it is not
   mapped, and queuedAt orders the queued buffers from oldest to newest. */
struct Buf {
    unsigned offset;
    void* addr;
    int queued;
    unsigned long queuedAt;
};

/* Guards the device state below. It is recursive, so a library call made with the lock held can
   come back into one of the wrappers on the same thread without a deadlock. */
static pthread_mutex_t lock = PTHREAD_RECURSIVE_MUTEX_INITIALIZER_NP;
/* Descriptor that stands for the open device, or -1 when it is closed. The wrappers compare their
   fd with it to decide between the simulation and the C library. */
static int devFd = -1;
static struct Config cfg;
/* Time stamp, size and inode of the control file last loaded; a size of -1 means there was no
   file. */
static struct timespec cfgStamp;
static off_t cfgSize = -1;
static ino_t cfgIno;
static int streaming;
static unsigned bufCount;
static struct Buf bufs[MAX_BUFFERS];
/* Runs on across STREAMOFF, REQBUFS and reopening, because just the relative order of queuedAt
   values matters. */
static unsigned long queueCounter;
static unsigned sequence;
/* Frames delivered since the last load of the control file or the last STREAMON, whichever came
   later. The frames and vanish limits are compared with it. */
static long framesSinceLoad;
static long long nextFrameMs;
static long long streamOnMs = -1;
static int exposureAbs = 80;
/* The format reported to the program. It does not steer the pixels: buildFrame makes 640 x 480
   YUYV whatever is set here. */
static struct v4l2_pix_format curFmt;
static unsigned char frame[FRAME_BYTES];
/* The exposure and image name from which the cached frame was built; buildFrame reuses the frame
   while both still match and frameValid is set. */
static int frameExposure = -1;
static char frameImage[1024];
static int frameValid;

#define REAL(name) real_##name
/* RTLD_NEXT finds the definition that follows this library in the search order, that is, the
   function being wrapped. A plain call by name would land in the wrapper again. The pointer is
   NULL until load_name has run, so that call comes before any use of REAL(name). */
#define DECLARE_REAL(ret, name, ...)                                  \
    static ret (*real_##name)(__VA_ARGS__);                           \
    static void load_##name(void)                                     \
    {                                                                 \
        if (!real_##name)                                             \
            real_##name = (ret(*)(__VA_ARGS__))dlsym(RTLD_NEXT, #name); \
    }

DECLARE_REAL(int, open, const char*, int, ...)
DECLARE_REAL(int, open64, const char*, int, ...)
DECLARE_REAL(int, openat, int, const char*, int, ...)
DECLARE_REAL(int, openat64, int, const char*, int, ...)
DECLARE_REAL(int, close, int)
DECLARE_REAL(int, ioctl, int, unsigned long, ...)
DECLARE_REAL(void*, mmap, void*, size_t, int, int, int, off_t)
DECLARE_REAL(void*, mmap64, void*, size_t, int, int, int, off64_t)
DECLARE_REAL(int, munmap, void*, size_t)
DECLARE_REAL(int, select, int, fd_set*, fd_set*, fd_set*, struct timeval*)
DECLARE_REAL(int, poll, struct pollfd*, nfds_t, int)

static long long nowMs(void)
{
    /* The monotonic clock keeps frame intervals and timeouts steady when the wall clock is set. */
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000 + ts.tv_nsec / 1000000;
}

/* Returns 0 when the variable is unset or empty, or when the joined path does not fit. Callers
   take 0 as "no simulation here". */
static int sysrootFile(char* out, size_t size, const char* rel)
{
    const char* root = getenv("TQ310_SYSROOT");
    if (!root || !*root)
        return 0;
    /* snprintf returns the length the full text needs, so a result of size or more means the path
       was cut. */
    return snprintf(out, size, "%s%s", root, rel) < (int)size;
}

/* The path with repeated and trailing slashes removed. */
static void normalise(const char* in, char* out, size_t size)
{
    size_t n = 0;
    /* Leaves one byte free for the terminator. */
    for (; *in && n + 1 < size; ++in) {
        if (*in == '/' && n > 0 && out[n - 1] == '/')
            continue;
        out[n++] = *in;
    }
    /* Stopping at one character keeps the root directory as "/" rather than an empty string. */
    while (n > 1 && out[n - 1] == '/')
        --n;
    out[n] = 0;
}

/* Compares paths as text after tidying the slashes. Links and ".." are not resolved, so the
   program has to name the device by the sysroot path itself. */
static int isDevicePath(int dirfd, const char* path)
{
    char dev[1024], a[1024], b[1024];
    if (!path || !sysrootFile(dev, sizeof dev, "/dev/video0"))
        return 0;
    /* A name relative to a directory descriptor is not resolved here and goes on to the C library. */
    if (path[0] != '/' && dirfd != AT_FDCWD)
        return 0;
    if (path[0] != '/') {
        char cwd[1024];
        if (!getcwd(cwd, sizeof cwd) || snprintf(a, sizeof a, "%s/%s", cwd, path) >= (int)sizeof a)
            return 0;
        normalise(a, b, sizeof b);
    } else {
        normalise(path, b, sizeof b);
    }
    normalise(dev, a, sizeof a);
    return strcmp(a, b) == 0;
}

/* Opens, appends and closes for each line, so the log can be removed or replaced between calls.
   Any of these calls may change errno, so callers log first and set errno afterwards, or save it
   before logging. */
static void logLine(const char* fmt, ...)
{
    char path[1024], line[512];
    if (!sysrootFile(path, sizeof path, "/tmp/camsim.log"))
        return;
    int n = snprintf(line, sizeof line, "%lld ", nowMs());
    va_list ap;
    va_start(ap, fmt);
    /* The size passed is one smaller than the room left, which keeps a byte for the newline. */
    n += vsnprintf(line + n, sizeof line - n - 1, fmt, ap);
    va_end(ap);
    /* vsnprintf returns the length before cutting, so a long line would push n past the array. It
       is pulled back to 510, where the newline replaces the terminator; write gets an explicit
       length and needs none. */
    if (n > (int)sizeof line - 2)
        n = sizeof line - 2;
    line[n++] = '\n';
    load_open();
    /* Uses the real open, because the wrapper would run the device path check again for a file
       known not to be the device. */
    int fd = REAL(open)(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    ssize_t w = write(fd, line, n);
    (void)w;
    load_close();
    REAL(close)(fd);
}

/* Text of exactly four characters is taken as letters, with the first in the low byte; anything
   else is read as a number, where base 0 also accepts the 0x form. */
static unsigned fourccOf(const char* s)
{
    if (strlen(s) == 4)
        return v4l2_fourcc(s[0], s[1], s[2], s[3]);
    return (unsigned)strtoul(s, NULL, 0);
}

static void defaults(struct Config* c)
{
    /* Zero already means no picture, no failures and "size as asked". The fields set to -1 below
       need another marker because 0 is a real setting there: "frames 0" delivers nothing at all. */
    memset(c, 0, sizeof *c);
    c->rate = 33;
    c->thenMs = -1;
    c->frames = -1;
    c->vanish = -1;
    c->fmtW = FRAME_W;
    c->fmtH = FRAME_H;
    c->fmtFourcc = V4L2_PIX_FMT_YUYV;
    c->fmtBpl = FRAME_W * 2;
    c->buflen = FRAME_BYTES;
    c->buffers = -1;
}

/* Re-reads the control file when it changed (or when forced); lock held. A
 * file renamed into place is a new inode, so it is seen even when its time
 * stamp and size equal the last one's. */
static void loadConfig(int force)
{
    char path[1024];
    struct stat st;
    if (!sysrootFile(path, sizeof path, "/tmp/camsim.ctl"))
        return;
    int exists = stat(path, &st) == 0;
    /* Same file as last time: keep the settings and, above all, the failure counts already used
       up. */
    if (!force && exists && st.st_mtim.tv_sec == cfgStamp.tv_sec && st.st_mtim.tv_nsec == cfgStamp.tv_nsec
        && st.st_size == cfgSize && st.st_ino == cfgIno)
        return;
    /* Still no file since the last look, so the defaults in force stay. */
    if (!force && !exists && cfgSize == -1)
        return;
    /* Recorded before the file is read, so that a change made during the reading differs from
       these values and leads to another load. */
    cfgStamp = exists ? st.st_mtim : (struct timespec){0, 0};
    cfgSize = exists ? st.st_size : -1;
    cfgIno = exists ? st.st_ino : 0;
    /* Starting from the defaults means a directive taken out of the file loses its effect, instead
       of lingering from the previous load. */
    defaults(&cfg);
    framesSinceLoad = 0;
    if (!exists)
        return;
    FILE* f = fopen(path, "re");
    if (!f)
        return;
    char line[1200];
    while (fgets(line, sizeof line, f)) {
        char key[32] = "", a[1024] = "", b[64] = "", c[64] = "", d[64] = "";
        /* n counts the fields found, and the branches below test it so that a directive with
           missing values is ignored. */
        int n = sscanf(line, "%31s %1023s %63s %63s %63s", key, a, b, c, d);
        if (n < 1)
            continue;
        long ms = 0;
        if (!strcmp(key, "then")) {
            /* Here the number comes before the path, so the line is scanned again with its own
               pattern. A negative delay is dropped, since -1 in thenMs stands for no switch. */
            if (sscanf(line, "%31s %ld %1023s", key, &ms, a) == 3 && ms >= 0) {
                cfg.thenMs = ms;
                snprintf(cfg.thenImage, sizeof cfg.thenImage, "%s", a);
            }
        } else if (!strcmp(key, "image") && n >= 2)
            snprintf(cfg.image, sizeof cfg.image, "%s", a);
        else if (!strcmp(key, "rate") && n >= 2)
            cfg.rate = atoi(a) > 0 ? atoi(a) : 1;
        else if (!strcmp(key, "frames") && n >= 2)
            cfg.frames = atol(a);
        else if (!strcmp(key, "vanish") && n >= 2)
            cfg.vanish = atol(a);
        else if (!strcmp(key, "format") && n >= 5) {
            cfg.fmtW = (unsigned)atoi(a);
            cfg.fmtH = (unsigned)atoi(b);
            cfg.fmtFourcc = fourccOf(c);
            cfg.fmtBpl = (unsigned)atoi(d);
        } else if (!strcmp(key, "sfmt") && n >= 3) {
            cfg.sfmtW = (unsigned)atoi(a);
            cfg.sfmtH = (unsigned)atoi(b);
        } else if (!strcmp(key, "buffers") && n >= 2)
            cfg.buffers = atoi(a);
        else if (!strcmp(key, "buflen") && n >= 2)
            cfg.buflen = (unsigned)atoi(a);
        else if (!strcmp(key, "errorframes"))
            cfg.errorFrames = 1;
        else if (!strcmp(key, "eintr") && n >= 2)
            cfg.eintr = atol(a);
        else if (!strcmp(key, "badindex") && n >= 2) {
            cfg.badIndexSet = 1;
            /* strtoul covers the full unsigned range; with atoi a value such as 0xffffffff would
               not get through. */
            cfg.badIndex = (unsigned)strtoul(a, NULL, 0);
        } else if (!strcmp(key, "stamp"))
            cfg.stamp = 1;
        else if (!strcmp(key, "fail") && n >= 2) {
            /* "fail qbuf 2" stores 2 for S_QBUF, and "fail qbuf" stores -1 for good. An unknown
               step name matches nothing and is ignored. */
            for (int i = 0; i < S_COUNT; ++i)
                if (!strcmp(a, stepNames[i]))
                    cfg.fail[i] = n >= 3 ? atol(b) : -1;
        }
    }
    fclose(f);
}

/* True when the step is to fail this time; counts down a limited failure. */
static int failing(enum Step s)
{
    /* With a count of 2 the first two calls return 1 and bring it to 0, and the third returns 0. A
       count of -1 is not decremented and keeps failing. Each call with a positive count uses one
       up, so callers make their other checks first. */
    if (cfg.fail[s] == 0)
        return 0;
    if (cfg.fail[s] > 0)
        --cfg.fail[s];
    return 1;
}

/* Returns malloc'd pixels that the caller frees, or NULL. The sizes may have been written even
   when NULL is returned, so they count only together with a result. */
static unsigned char* readPnm(const char* path, unsigned* w, unsigned* h, int* channels)
{
    FILE* f = fopen(path, "rbe");
    if (!f)
        return NULL;
    char magic[3] = "";
    unsigned maxval = 0;
    unsigned char* data = NULL;
    /* fscanf stops right after maxval, and fgetc then takes the single white-space byte that
       separates the header from the raw pixels. The limits on width and height keep the size below
       at 9999 * 9999 * 3 bytes or less. */
    if (fscanf(f, "%2s %u %u %u", magic, w, h, &maxval) == 4 && maxval == 255 && fgetc(f) != EOF
        && (magic[1] == '5' || magic[1] == '6') && *w > 0 && *h > 0 && *w < 10000 && *h < 10000) {
        *channels = magic[1] == '5' ? 1 : 3;
        size_t size = (size_t)*w * *h * *channels;
        data = malloc(size);
        /* A file shorter than its header promises is refused, so buildFrame does not read unset
           pixels. */
        if (data && fread(data, 1, size, f) != size) {
            free(data);
            data = NULL;
        }
    }
    fclose(f);
    return data;
}

static unsigned char* readPng(const char* path, unsigned* w, unsigned* h, int* channels)
{
    png_image img;
    memset(&img, 0, sizeof img);
    /* libpng's simplified interface checks this field before it reads anything. */
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path))
        return NULL;
    /* Set between the two read calls: it makes libpng deliver three bytes per pixel for grey and
       palette images too, and PNG_IMAGE_SIZE below is computed from it. */
    img.format = PNG_FORMAT_RGB;
    unsigned char* data = malloc(PNG_IMAGE_SIZE(img));
    if (!data || !png_image_finish_read(&img, NULL, data, 0, NULL)) {
        free(data);
        /* Needed when malloc failed, because the finishing call that would release libpng's state
           has not run then. */
        png_image_free(&img);
        return NULL;
    }
    *w = img.width;
    *h = img.height;
    *channels = 3;
    return data;
}

/* Rounds to nearest and limits to 0..255: 127.4 gives 127, 127.5 gives 128, 300 gives 255. The
   limits come before the cast, as converting an out-of-range double to unsigned char is undefined. */
static unsigned char clampByte(double v)
{
    return v < 0 ? 0 : (v > 254.5 ? 255 : (unsigned char)(v + 0.5));
}

/* The picture to show now: the "then" one once its time has come. */
static const char* shownImage(void)
{
    /* With "then 2000 late.png" the first picture is shown up to 1999 ms after STREAMON and
       late.png from 2000 ms on. Before the first STREAMON streamOnMs is -1 and the first picture
       applies. */
    if (cfg.thenMs >= 0 && streamOnMs >= 0 && nowMs() - streamOnMs >= cfg.thenMs)
        return cfg.thenImage;
    return cfg.image;
}

/* Builds the YUYV frame of the current image and exposure; lock held. */
static void buildFrame(void)
{
    const char* image = shownImage();
    /* The picture is known by its name alone. New contents under the same name show up after the
       device is reopened, when resetDevice clears frameValid. */
    if (frameValid && frameExposure == exposureAbs && !strcmp(frameImage, image))
        return;
    unsigned w = 0, h = 0;
    int ch = 0;
    unsigned char* pix = NULL;
    if (image[0]) {
        pix = readPng(image, &w, &h, &ch);
        /* A file that is neither kind leaves pix NULL, and the loop below then produces the
           mid-grey frame. */
        if (!pix)
            pix = readPnm(image, &w, &h, &ch);
    }
    /* Exposure 40 gives a gain of 0.5. The gain scales luma but not chroma, so the frame gets
       lighter or darker while the colour bytes stay the same. */
    const double gain = exposureAbs / 80.0;
    for (unsigned y = 0; y < FRAME_H; ++y) {
        /* Advances by two because a pair of pixels shares one U and one V. */
        for (unsigned x = 0; x < FRAME_W; x += 2) {
            double yy[2], u = 0, v = 0;
            for (int k = 0; k < 2; ++k) {
                double r = 128, g = 128, b = 128;
                if (pix) {
                    /* Picks the nearest source pixel at or before the scaled position. For a 1280
                       x 960 image, row 100 reads source row 200 and column 5 reads source column
                       10. Multiplying before dividing keeps the fraction that integer division
                       would lose. */
                    const unsigned char* p = pix + ((size_t)(y * h / FRAME_H) * w + (x + k) * w / FRAME_W) * ch;
                    r = p[0];
                    g = ch == 3 ? p[1] : p[0];
                    b = ch == 3 ? p[2] : p[0];
                }
                /* The luma weights add up to 1 and each row of chroma weights to 0, so grey gives
                   U = V = 0 before the offset of 128. A pure red pair comes out as Y 76, U 85 and
                   V 255. */
                yy[k] = 0.299 * r + 0.587 * g + 0.114 * b;
                /* Half of each pixel's share, which makes the sum the average of the pair. */
                u += (-0.169 * r - 0.331 * g + 0.5 * b) / 2;
                v += (0.5 * r - 0.419 * g - 0.081 * b) / 2;
            }
            unsigned char* o = frame + (size_t)y * FRAME_W * 2 + x * 2;
            o[0] = clampByte(yy[0] * gain);
            o[1] = clampByte(u + 128);
            o[2] = clampByte(yy[1] * gain);
            o[3] = clampByte(v + 128);
        }
    }
    free(pix);
    /* Stored even when the picture could not be read, so a bad path is not tried again for each
       frame. */
    frameExposure = exposureAbs;
    snprintf(frameImage, sizeof frameImage, "%s", image);
    frameValid = 1;
}

/* Used on both open and close. It forgets the buffers but does not unmap them: the memory stays
   with the program until its own munmap. The settings are left alone, as loadConfig owns them. */
static void resetDevice(void)
{
    streaming = 0;
    bufCount = 0;
    memset(bufs, 0, sizeof bufs);
    sequence = 0;
    exposureAbs = 80;
    frameValid = 0;
}

static int openDevice(void)
{
    pthread_mutex_lock(&lock);
    loadConfig(1);
    int fd = -1;
    /* The device can be open once at a time. That test comes first, so a second open does not use
       up a counted failure. */
    if (devFd >= 0 || failing(S_OPEN)) {
        logLine("OPEN busy");
        errno = EBUSY;
    } else {
        /* An eventfd is a real kernel descriptor, so its number cannot clash with another open
           file and the real close works on it. */
        fd = eventfd(0, EFD_CLOEXEC);
        if (fd >= 0) {
            devFd = fd;
            resetDevice();
            memset(&curFmt, 0, sizeof curFmt);
            curFmt.width = cfg.fmtW;
            curFmt.height = cfg.fmtH;
            curFmt.pixelformat = cfg.fmtFourcc;
            curFmt.bytesperline = cfg.fmtBpl;
            /* With the defaults 1280 * 480 = 614400 bytes. */
            curFmt.sizeimage = cfg.fmtBpl * cfg.fmtH;
            curFmt.field = V4L2_FIELD_NONE;
            logLine("OPEN %d", fd);
        }
    }
    pthread_mutex_unlock(&lock);
    return fd;
}

/* The at and big flags tell which of the four wrappers was called, so that a path other than the
   device reaches the matching C library function with its arguments unchanged. */
static int handleOpen(int dirfd, const char* path, int flags, mode_t mode, int at, int big)
{
    if (isDevicePath(dirfd, path))
        return openDevice();
    if (at) {
        if (big) {
            load_openat64();
            return REAL(openat64)(dirfd, path, flags, mode);
        }
        load_openat();
        return REAL(openat)(dirfd, path, flags, mode);
    }
    if (big) {
        load_open64();
        return REAL(open64)(path, flags, mode);
    }
    load_open();
    return REAL(open)(path, flags, mode);
}

/* The caller passes a mode just with O_CREAT or O_TMPFILE, and reading an argument that was not
   passed is undefined. O_TMPFILE shares a bit with O_DIRECTORY, hence the comparison with the full
   mask. */
#define MODE_ARG(flags, mode)                                          \
    mode_t mode = 0;                                                   \
    if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) {       \
        va_list ap;                                                    \
        va_start(ap, flags);                                           \
        mode = va_arg(ap, mode_t);                                     \
        va_end(ap);                                                    \
    }

int open(const char* path, int flags, ...)
{
    MODE_ARG(flags, mode)
    return handleOpen(AT_FDCWD, path, flags, mode, 0, 0);
}

int open64(const char* path, int flags, ...)
{
    MODE_ARG(flags, mode)
    return handleOpen(AT_FDCWD, path, flags, mode, 0, 1);
}

int openat(int dirfd, const char* path, int flags, ...)
{
    MODE_ARG(flags, mode)
    return handleOpen(dirfd, path, flags, mode, 1, 0);
}

int openat64(int dirfd, const char* path, int flags, ...)
{
    MODE_ARG(flags, mode)
    return handleOpen(dirfd, path, flags, mode, 1, 1);
}

int close(int fd)
{
    load_close();
    pthread_mutex_lock(&lock);
    /* The state is cleared before the real close. Once the number is free the kernel may give it
       to another file, which must not be mistaken for the device. */
    if (fd >= 0 && fd == devFd) {
        devFd = -1;
        resetDevice();
        logLine("CLOSE");
    }
    pthread_mutex_unlock(&lock);
    return REAL(close)(fd);
}

static int fail(int err)
{
    errno = err;
    return -1;
}

/* Milliseconds until the device has a frame: 0 now, -1 never; lock held. */
static long long frameWait(void)
{
    /* Reloading here lets a select or poll that is already waiting follow a change of the control
       file. */
    loadConfig(0);
    if (!streaming)
        return -1;
    /* Reports "ready" so that the waiting program goes on to DQBUF, which is where it gets ENODEV.
       Tested before the frames limit, so vanish wins when both are reached. */
    if (cfg.vanish >= 0 && framesSinceLoad >= cfg.vanish)
        return 0;
    if (cfg.frames >= 0 && framesSinceLoad >= cfg.frames)
        return -1;
    int queued = 0;
    for (unsigned i = 0; i < bufCount; ++i)
        queued |= bufs[i].queued;
    /* Without a queued buffer there is nowhere to put a frame, so the wait has no end until a
       QBUF. */
    if (!queued)
        return -1;
    long long wait = nextFrameMs - nowMs();
    return wait > 0 ? wait : 0;
}

/* Does not block: when no frame is due it returns EAGAIN, whatever flags the device was opened
   with. Waiting is left to select and poll. */
static int doDqbuf(struct v4l2_buffer* b)
{
    loadConfig(0);
    if (!streaming)
        return fail(EINVAL);
    if (cfg.vanish >= 0 && framesSinceLoad >= cfg.vanish) {
        logLine("DQBUF gone");
        return fail(ENODEV);
    }
    /* Comes before the search for a buffer, so an injected EIO leaves the queued buffers as they
       were. */
    if (failing(S_DQBUF)) {
        logLine("DQBUF fail");
        return fail(EIO);
    }
    if (frameWait() != 0)
        return fail(EAGAIN);
    int pick = -1;
    /* Takes the buffer queued longest ago. After queueing 0, 1, 2 and returning 0 to the queue,
       the next ones are 1, 2, 0. */
    for (unsigned i = 0; i < bufCount; ++i)
        if (bufs[i].queued && (pick < 0 || bufs[i].queuedAt < bufs[pick].queuedAt))
            pick = (int)i;
    if (pick < 0)
        return fail(EAGAIN);
    struct Buf* bb = &bufs[pick];
    bb->queued = 0;
    buildFrame();
    /* A shorter buffer gets just the start of the frame; a longer one is filled up to 614400
       bytes. */
    size_t used = cfg.buflen < FRAME_BYTES ? cfg.buflen : FRAME_BYTES;
    if (bb->addr) {
        memcpy(bb->addr, frame, used);
        if (cfg.stamp && used >= 4) {
            unsigned char* p = bb->addr;
            /* Bytes 0 and 2 are the two luma values, and 128 in the chroma bytes means no colour.
               Frame 300 shows level 44. The mark goes into the program's buffer, so the cached
               frame stays unmarked. */
            p[0] = p[2] = (unsigned char)(sequence & 0xff);
            p[1] = p[3] = 128;
        }
    }
    memset(b, 0, sizeof *b);
    /* Changes the reported number alone; the frame is in the buffer picked above, and that is the
       one taken off the queue. */
    b->index = cfg.badIndexSet ? cfg.badIndex : (unsigned)pick;
    b->type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    b->memory = V4L2_MEMORY_MMAP;
    b->bytesused = (unsigned)used;
    b->length = cfg.buflen;
    b->m.offset = bb->offset;
    b->flags = V4L2_BUF_FLAG_MAPPED | (cfg.errorFrames ? V4L2_BUF_FLAG_ERROR : 0);
    b->field = V4L2_FIELD_NONE;
    b->sequence = sequence++;
    ++framesSinceLoad;
    /* Counted from this delivery, not from the time the frame was due, so a slow reader does not
       get a burst of overdue frames. */
    nextFrameMs = nowMs() + cfg.rate;
    logLine("DQBUF %u %u exposure=%d", b->index, b->sequence, exposureAbs);
    return 0;
}

/* Runs with the lock held by ioctl. It returns 0, or -1 with errno set by fail. */
static int deviceIoctl(unsigned long req, void* arg)
{
    switch (req) {
    case VIDIOC_QUERYCAP: {
        struct v4l2_capability* c = arg;
        memset(c, 0, sizeof *c);
        snprintf((char*)c->driver, sizeof c->driver, "camsim");
        snprintf((char*)c->card, sizeof c->card, "simulated card camera");
        /* V4L2_CAP_DEVICE_CAPS announces that device_caps is filled in as well. */
        c->capabilities = V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING | V4L2_CAP_DEVICE_CAPS;
        c->device_caps = V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING;
        logLine("QUERYCAP");
        return 0;
    }
    case VIDIOC_G_FMT: {
        struct v4l2_format* f = arg;
        logLine("G_FMT");
        if (f->type != V4L2_BUF_TYPE_VIDEO_CAPTURE || failing(S_GFMT))
            return fail(EINVAL);
        f->fmt.pix = curFmt;
        return 0;
    }
    case VIDIOC_S_FMT: {
        struct v4l2_format* f = arg;
        logLine("S_FMT %u %u 0x%08x", f->fmt.pix.width, f->fmt.pix.height, f->fmt.pix.pixelformat);
        if (f->type != V4L2_BUF_TYPE_VIDEO_CAPTURE || failing(S_SFMT))
            return fail(EINVAL);
        /* The frame size is fixed once buffers are granted; the program has to release them with
           REQBUFS 0 first. */
        if (streaming || bufCount)
            return fail(EBUSY);
        curFmt.width = cfg.sfmtW ? cfg.sfmtW : f->fmt.pix.width;
        curFmt.height = cfg.sfmtH ? cfg.sfmtH : f->fmt.pix.height;
        /* The answer is YUYV whatever was asked, and it is written back so that the program can
           see what it got. A request for 800 x 600 returns 1600 bytes per line and 960000 bytes in
           all. */
        curFmt.pixelformat = V4L2_PIX_FMT_YUYV;
        curFmt.bytesperline = curFmt.width * 2;
        curFmt.sizeimage = curFmt.bytesperline * curFmt.height;
        f->fmt.pix = curFmt;
        return 0;
    }
    case VIDIOC_REQBUFS: {
        struct v4l2_requestbuffers* r = arg;
        if (r->type != V4L2_BUF_TYPE_VIDEO_CAPTURE || r->memory != V4L2_MEMORY_MMAP)
            return fail(EINVAL);
        /* A count of 0 releases the buffers, which is refused while they are in use for streaming. */
        if (r->count == 0) {
            logLine("REQBUFS 0");
            if (streaming)
                return fail(EBUSY);
            bufCount = 0;
            memset(bufs, 0, sizeof bufs);
            return 0;
        }
        if (failing(S_REQBUFS)) {
            logLine("REQBUFS %u fail", r->count);
            return fail(EBUSY);
        }
        unsigned n = cfg.buffers >= 0 ? (unsigned)cfg.buffers : r->count;
        if (n > MAX_BUFFERS)
            n = MAX_BUFFERS;
        long page = sysconf(_SC_PAGESIZE);
        /* Rounds the length up to whole pages, as mmap offsets must be page multiples. With
           4096-byte pages a length of 1000 gives a stride of 4096, while 614400 is exactly 150
           pages and stays as it is. */
        unsigned stride = (unsigned)((cfg.buflen + page - 1) / page * page);
        memset(bufs, 0, sizeof bufs);
        for (unsigned i = 0; i < n; ++i)
            bufs[i].offset = i * stride;
        bufCount = n;
        r->count = n;
        logLine("REQBUFS %u granted %u", r->count, n);
        return 0;
    }
    case VIDIOC_QUERYBUF: {
        struct v4l2_buffer* b = arg;
        logLine("QUERYBUF %u", b->index);
        /* The index is tested first, so a bad index neither reads past the granted buffers nor
           uses up a counted failure. */
        if (b->index >= bufCount || failing(S_QUERYBUF))
            return fail(EINVAL);
        b->length = cfg.buflen;
        b->m.offset = bufs[b->index].offset;
        b->flags = bufs[b->index].addr ? V4L2_BUF_FLAG_MAPPED : 0;
        return 0;
    }
    case VIDIOC_QBUF: {
        struct v4l2_buffer* b = arg;
        logLine("QBUF %u", b->index);
        /* A buffer that is already queued is refused, which keeps it from losing its place in the
           order. */
        if (b->index >= bufCount || bufs[b->index].queued || failing(S_QBUF))
            return fail(EINVAL);
        bufs[b->index].queued = 1;
        bufs[b->index].queuedAt = ++queueCounter;
        return 0;
    }
    case VIDIOC_DQBUF:
        return doDqbuf(arg);
    case VIDIOC_STREAMON:
        logLine("STREAMON");
        if (!bufCount || failing(S_STREAMON))
            return fail(EINVAL);
        streaming = 1;
        /* The frames and vanish limits start counting again here, and the first frame is due one
           full interval later. */
        framesSinceLoad = 0;
        nextFrameMs = nowMs() + cfg.rate;
        streamOnMs = nowMs();
        return 0;
    case VIDIOC_STREAMOFF:
        logLine("STREAMOFF");
        streaming = 0;
        /* Stopping takes the buffers back from the device, so they have to be queued again before
           the next stream delivers anything. */
        for (unsigned i = 0; i < bufCount; ++i)
            bufs[i].queued = 0;
        return 0;
    case VIDIOC_S_CTRL: {
        struct v4l2_control* c = arg;
        logLine("S_CTRL 0x%08x %d", c->id, c->value);
        /* Tested before the control is looked at, so the interruption hits whichever control is
           set next and leaves the value unchanged. */
        if (cfg.eintr > 0) {
            --cfg.eintr;
            return fail(EINTR);
        }
        if (c->id == V4L2_CID_EXPOSURE_AUTO)
            return failing(S_EXPOSURE) ? fail(EINVAL) : 0;
        if (c->id == V4L2_CID_EXPOSURE_ABSOLUTE) {
            if (failing(S_EXPOSUREABS))
                return fail(EINVAL);
            /* The next buildFrame sees that this differs from frameExposure and renders the frame
               anew. */
            exposureAbs = c->value;
            return 0;
        }
        return fail(EINVAL);
    }
    default:
        logLine("IOCTL 0x%lx", req);
        return fail(ENOTTY);
    }
}

int ioctl(int fd, unsigned long req, ...)
{
    va_list ap;
    va_start(ap, req);
    void* arg = va_arg(ap, void*);
    va_end(ap);
    pthread_mutex_lock(&lock);
    if (fd >= 0 && fd == devFd) {
        int ret = deviceIoctl(req, arg);
        /* Kept across the unlock, so the caller sees the errno of the simulated call. */
        int err = errno;
        pthread_mutex_unlock(&lock);
        errno = err;
        return ret;
    }
    /* Released before the real call, so an ioctl that blocks on another descriptor does not hold
       up the device. */
    pthread_mutex_unlock(&lock);
    load_ioctl();
    return REAL(ioctl)(fd, req, arg);
}

/* Backs a buffer with anonymous shared memory, since an eventfd has no pages to map. The offset
   serves just to find the buffer that REQBUFS gave it to; an unknown offset ends in EINVAL. */
static void* deviceMmap(size_t len, int prot, off_t off)
{
    pthread_mutex_lock(&lock);
    void* addr = MAP_FAILED;
    int err = EINVAL;
    for (unsigned i = 0; i < bufCount; ++i) {
        if (bufs[i].offset != (unsigned)off)
            continue;
        if (failing(S_MMAP)) {
            err = ENOMEM;
            break;
        }
        load_mmap();
        addr = REAL(mmap)(NULL, len, prot, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        /* Saved at once because logLine may change errno. */
        err = errno;
        if (addr != MAP_FAILED)
            bufs[i].addr = addr;
        logLine("MMAP %u %zu", i, len);
        break;
    }
    pthread_mutex_unlock(&lock);
    if (addr == MAP_FAILED)
        errno = err;
    return addr;
}

/* The lock is dropped before the caller acts on the answer. Should the device be closed in
   between, deviceMmap finds no buffers and fails with EINVAL. */
static int isDeviceFd(int fd)
{
    pthread_mutex_lock(&lock);
    int is = fd >= 0 && fd == devFd;
    pthread_mutex_unlock(&lock);
    return is;
}

void* mmap(void* addr, size_t len, int prot, int flags, int fd, off_t off)
{
    if (isDeviceFd(fd))
        return deviceMmap(len, prot, off);
    load_mmap();
    return REAL(mmap)(addr, len, prot, flags, fd, off);
}

void* mmap64(void* addr, size_t len, int prot, int flags, int fd, off64_t off)
{
    if (isDeviceFd(fd))
        return deviceMmap(len, prot, (off_t)off);
    load_mmap64();
    return REAL(mmap64)(addr, len, prot, flags, fd, off);
}

int munmap(void* addr, size_t len)
{
    pthread_mutex_lock(&lock);
    for (unsigned i = 0; i < MAX_BUFFERS; ++i) {
        if (addr && bufs[i].addr == addr) {
            /* Cleared under the lock and before the real unmap, so doDqbuf cannot copy a frame
               into memory that is gone. */
            bufs[i].addr = NULL;
            logLine("MUNMAP %u %zu", i, len);
        }
    }
    pthread_mutex_unlock(&lock);
    load_munmap();
    return REAL(munmap)(addr, len);
}

static long long deviceWait(void)
{
    pthread_mutex_lock(&lock);
    long long w = frameWait();
    pthread_mutex_unlock(&lock);
    return w;
}

int select(int nfds, fd_set* rd, fd_set* wr, fd_set* ex, struct timeval* tv)
{
    load_select();
    pthread_mutex_lock(&lock);
    const int dev = devFd;
    pthread_mutex_unlock(&lock);
    /* Without the device in the read set there is nothing to simulate. The range tests come before
       FD_ISSET, which must not be given a number outside the set. */
    if (dev < 0 || dev >= nfds || dev >= FD_SETSIZE || !rd || !FD_ISSET(dev, rd))
        return REAL(select)(nfds, rd, wr, ex, tv);

    fd_set r0, w0, e0;
    FD_ZERO(&r0);
    FD_ZERO(&w0);
    FD_ZERO(&e0);
    r0 = *rd;
    /* The device is kept out of the real calls: its eventfd has a zero count and would not become
       readable, but it would count as writable straight away. */
    FD_CLR(dev, &r0);
    if (wr) {
        w0 = *wr;
        FD_CLR(dev, &w0);
    }
    if (ex) {
        e0 = *ex;
        FD_CLR(dev, &e0);
    }
    /* Whole milliseconds, with -1 for no timeout; 1500 microseconds count as 1 ms. */
    const long long limit = tv ? (long long)tv->tv_sec * 1000 + tv->tv_usec / 1000 : -1;
    const long long start = nowMs();
    for (;;) {
        /* select overwrites its sets, so each round starts from new copies. */
        fd_set r = r0, w = w0, e = e0;
        long long wait = deviceWait();
        long long left = limit < 0 ? -1 : limit - (nowMs() - start);
        /* A frame is due: collect the other descriptors that are ready without waiting, then add
           the device to the set and to the count. Since this comes before the timeout test, a zero
           timeout still reports a waiting frame. */
        if (wait == 0) {
            struct timeval zero = {0, 0};
            int n = REAL(select)(nfds, &r, wr ? &w : NULL, ex ? &e : NULL, &zero);
            if (n < 0)
                return n;
            *rd = r;
            FD_SET(dev, rd);
            if (wr)
                *wr = w;
            if (ex)
                *ex = e;
            return n + 1;
        }
        /* left may jump past 0 between rounds. A negative value means "expired" just when there is
           a limit, as -1 also stands for no timeout. */
        if (left == 0 || (left < 0 && limit >= 0)) {
            FD_ZERO(rd);
            if (wr)
                FD_ZERO(wr);
            if (ex)
                FD_ZERO(ex);
            return 0;
        }
        /* Sleeps for the shortest of 10 ms, the time to the next frame and the time left. With a
           frame due in 25 ms and 4 ms left it sleeps 4 ms. */
        long long slice = SLICE_MS;
        if (wait > 0 && wait < slice)
            slice = wait;
        if (left > 0 && left < slice)
            slice = left;
        struct timeval t = {(time_t)(slice / 1000), (suseconds_t)(slice % 1000) * 1000};
        int n = REAL(select)(nfds, &r, wr ? &w : NULL, ex ? &e : NULL, &t);
        /* Another descriptor is ready, or the call failed, for instance with EINTR. On failure the
           caller's sets are left untouched. */
        if (n != 0) {
            if (n > 0) {
                *rd = r;
                if (wr)
                    *wr = w;
                if (ex)
                    *ex = e;
            }
            return n;
        }
    }
}

int poll(struct pollfd* fds, nfds_t n, int timeout)
{
    load_poll();
    pthread_mutex_lock(&lock);
    const int dev = devFd;
    pthread_mutex_unlock(&lock);
    /* The value n stands for "device not in the list". */
    nfds_t at = n;
    for (nfds_t i = 0; dev >= 0 && i < n; ++i)
        if (fds[i].fd == dev)
            at = i;
    if (at == n)
        return REAL(poll)(fds, n, timeout);

    const short wanted = fds[at].events;
    /* poll skips entries with a negative descriptor, so the eventfd itself is not polled. The
       caller's array is changed for the duration, which is why the loop is left by break and not
       by return: the number is put back below. */
    fds[at].fd = -1;
    const long long start = nowMs();
    int result;
    for (;;) {
        long long wait = deviceWait();
        long long left = timeout < 0 ? -1 : timeout - (nowMs() - start);
        if (wait == 0) {
            result = REAL(poll)(fds, n, 0);
            /* The device reports just POLLIN, and just if the caller asked for it; the entry then
               adds one to the count of the others. */
            if (result >= 0 && (wanted & POLLIN)) {
                fds[at].revents = POLLIN;
                ++result;
            }
            break;
        }
        if (timeout >= 0 && left <= 0) {
            result = 0;
            fds[at].revents = 0;
            break;
        }
        long long slice = SLICE_MS;
        if (wait > 0 && wait < slice)
            slice = wait;
        /* Also keeps the sleep from running past the caller's timeout. */
        if (left > 0 && left < slice)
            slice = left;
        result = REAL(poll)(fds, n, (int)slice);
        if (result != 0) {
            fds[at].revents = 0;
            break;
        }
    }
    fds[at].fd = dev;
    return result;
}
