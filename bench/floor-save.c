/* The floor for a whole-process save: writes the same theme tree as a save does, with the same fsyncs and
 * renames, and nothing else. The property list comes ready-made; both images are uniform colours encoded
 * by libjpeg's raw-data mode at quality 80, 4:2:0, the colour given as RRGGBB (opaque).
 * Usage: floor-save DEVICE_ROOT INFO_PLIST BACKGROUND_RRGGBB INDICATOR_RRGGBB */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>
#include <jpeglib.h>

static void fail(const char* what) { perror(what); exit(1); }

static void makeFolders(char* path)
{
    /* Cuts the path at one slash after another, so parents are made before children: "/a/b" gives
       "/a", then "/a/b". Each slash is put back before the next search, and the pass that finds
       none makes the full path. The string must therefore be writable. */
    for (char* slash = strchr(path + 1, '/');; slash = strchr(slash + 1, '/')) {
        if (slash) *slash = 0;
        /* mkdir also fails when the folder is already there, so its failure counts only if nothing
           exists under that name. */
        if (mkdir(path, 0755) != 0 && access(path, F_OK) != 0) fail(path);
        if (!slash) return;
        *slash = '/';
    }
}

static void writeFile(const char* path, const void* bytes, size_t size)
{
    /* O_EXCL makes an existing file of this name an error instead of overwriting it. The file
       stays private until its bytes are synced. */
    int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 || write(fd, bytes, size) != (ssize_t)size || fsync(fd) != 0 || close(fd) != 0) fail(path);
    if (chmod(path, 0644) != 0) fail(path);
}

static void syncFolder(const char* path)
{
    /* Syncing a file does not make its name durable; the folder that lists it has to be synced as
       well. */
    int fd = open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || fsync(fd) != 0 || close(fd) != 0) fail(path);
}

static void writeJpeg(const char* path, const char* hex, int width, int height)
{
    long rgb = strtol(hex, NULL, 16);
    long r = rgb >> 16 & 255, g = rgb >> 8 & 255, b = rgb & 255;
    /* libjpeg's own fixed-point RGB to YCbCr. */
    long fix[] = { 19595, 38470, 7471, -11059, -21709, 32768, -27439, -5329 };
    /* The factors are scaled by 65536. White gives 255, 128, 128, because each chroma row of
       factors sums to zero. Chroma rounds with 32767, not 32768: pure blue then gives 16777215 >>
       16 = 255, where one more would give 256 and wrap to 0. */
    JSAMPLE sample[3] = {
        (JSAMPLE)((fix[0] * r + fix[1] * g + fix[2] * b + 32768) >> 16),
        (JSAMPLE)((fix[3] * r + fix[4] * g + fix[5] * b + (128L << 16) + 32767) >> 16),
        (JSAMPLE)((fix[5] * r + fix[6] * g + fix[7] * b + (128L << 16) + 32767) >> 16),
    };
    struct jpeg_compress_struct info;
    struct jpeg_error_mgr error;
    unsigned char* bytes = NULL;
    unsigned long size = 0;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    /* libjpeg allocates the buffer itself; bytes and size are final only after
       jpeg_finish_compress. */
    jpeg_mem_dest(&info, &bytes, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 80, TRUE);
    info.dct_method = JDCT_FASTEST;
    /* Raw input skips libjpeg's colour conversion and downsampling, which is why the samples are
       already YCbCr. It is set after jpeg_set_defaults, which would clear it. */
    info.raw_data_in = TRUE;
    info.comp_info[0].h_samp_factor = info.comp_info[0].v_samp_factor = 2;
    jpeg_start_compress(&info, TRUE);
    JSAMPROW rows[3][16];
    JSAMPARRAY planes[3] = { rows[0], rows[1], rows[2] };
    /* One row per component is enough for a uniform picture, so all 16 row pointers share it. Each
       write call takes 16 luma rows: 2272 rows need 142 calls. */
    for (int c = 0; c < 3; ++c) {
        JSAMPROW row = malloc(width + 16);
        memset(row, sample[c], width + 16);
        for (int i = 0; i < 16; ++i) rows[c][i] = row;
    }
    while (info.next_scanline < info.image_height) jpeg_write_raw_data(&info, planes, 16);
    jpeg_finish_compress(&info);
    writeFile(path, bytes, size);
}

static char* join(const char* folder, const char* name)
{
    char* path;
    if (asprintf(&path, "%s/%s", folder, name) < 0) fail("asprintf");
    return path;
}

int main(int argc, char** argv)
{
    if (argc != 5) { fprintf(stderr, "usage: floor-save DEVICE_ROOT INFO_PLIST BACKGROUND INDICATOR\n"); return 2; }
    char* themes = join(argv[1], "var/mobile/Library/biteThemes");
    char* theme = join(themes, "Tintwright");
    char* documents = join(argv[1], "var/mobile/Documents/Tintwright");
    /* Staging sits beside the theme, so the later rename stays within one folder. */
    char* staging = join(themes, ".Tintwright.saving-XXXXXX");

    static char plist[1 << 20];
    FILE* in = fopen(argv[2], "rb");
    size_t plistSize = in ? fread(plist, 1, sizeof plist, in) : 0;
    if (!in || plistSize == 0) fail(argv[2]);
    fclose(in);

    makeFolders(themes);
    /* mkdtemp replaces the X's in staging itself, so paths inside it can only be joined after this
       call. */
    if (!mkdtemp(staging) || chmod(staging, 0755) != 0) fail(staging);
    writeFile(join(staging, "Info.plist"), plist, plistSize);
    writeJpeg(join(staging, "ListBackground@2x.jpg"), argv[3], 1280, 2272);
    char* images = join(staging, "UIKit");
    if (mkdir(images, 0755) != 0 || chmod(images, 0755) != 0) fail(images);
    writeJpeg(join(images, "UnreadIndicator@2x.png"), argv[4], 48, 48);
    syncFolder(images);
    syncFolder(staging);

    makeFolders(documents);
    char* copy = join(documents, ".Info.plist.saving");
    writeFile(copy, plist, plistSize);
    /* The exchange swaps both folders in one step, so the theme's name is never without a folder.
       It fails when there is no theme yet, and the plain rename then serves. */
    if (renameat2(AT_FDCWD, staging, AT_FDCWD, theme, RENAME_EXCHANGE) != 0 && rename(staging, theme) != 0) fail(theme);
    if (rename(copy, join(documents, "Info.plist")) != 0) fail(documents);
    syncFolder(themes);
    syncFolder(documents);

    /* The previous theme, now in the staging folder's place, goes. */
    unlink(join(staging, "Info.plist"));
    unlink(join(staging, "ListBackground@2x.jpg"));
    unlink(join(images, "UnreadIndicator@2x.png"));
    /* rmdir takes only empty folders, hence files first and the inner folder before the outer.
       Results are ignored because after a plain rename nothing is left here. */
    rmdir(images);
    rmdir(staging);
    return 0;
}
