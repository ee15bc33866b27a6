/* The least any JPEG-to-JPEG run can cost: read each file, decode it with libjpeg-turbo and encode
 * it again as Imprinta writes (quality 85, baseline, no Huffman optimization), in one process with
 * one pixel buffer. What a tool takes beyond this is its own.
 *
 *   jpeg_floor [--passes N] [--width W] OUTPUT_FOLDER INPUT.jpg...
 *
 * With --width, the least a resize to width W (the height keeping the aspect) can cost when it
 * decodes reduced: each photo reduced to at most half its size each way is decoded at the smallest
 * of 1/2, 1/4 and 1/8 that still covers the result, as Imprinta decodes it, and the result's number
 * of pixels is encoded, cut from the decoded ones, since the floor scales nothing.
 *
 * Prints "files F passes P total_ms T ms_per_image M", T being the median time of a pass over all
 * inputs and M = T / F. Given one input, it is the floor of one photo; tools/compare runs it so,
 * one process per photo on every core at once, for the floor of a machine.
 */

/* For clock_gettime under -std=c11. */
#define _POSIX_C_SOURCE 200809L

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

/* After stdio.h: it uses FILE and size_t without declaring them. */
#include <jpeglib.h>

struct buffer {
    unsigned char* bytes;
    size_t size;
};

static void* grow(struct buffer* buffer, size_t size)
{
    if (size > buffer->size) {
        free(buffer->bytes);
        buffer->bytes = malloc(size);
        if (!buffer->bytes) {
            fprintf(stderr, "jpeg_floor: out of memory for %zu bytes\n", size);
            exit(1);
        }
        buffer->size = size;
    }
    return buffer->bytes;
}

static double now_ms(void)
{
    struct timespec time;
    clock_gettime(CLOCK_MONOTONIC, &time);
    return time.tv_sec * 1000.0 + time.tv_nsec / 1e6;
}

static size_t read_file(const char* path, struct buffer* file)
{
    FILE* input = fopen(path, "rb");
    if (!input || fseek(input, 0, SEEK_END) != 0) {
        fprintf(stderr, "jpeg_floor: cannot read %s\n", path);
        exit(1);
    }
    const long size = ftell(input);
    rewind(input);
    if (size <= 0 || fread(grow(file, (size_t)size), 1, (size_t)size, input) != (size_t)size) {
        fprintf(stderr, "jpeg_floor: cannot read %s\n", path);
        exit(1);
    }
    fclose(input);
    return (size_t)size;
}

static const char* current_path;

/* libjpeg's own handler would exit too, without naming the file. */
static void exit_naming_file(j_common_ptr info)
{
    fprintf(stderr, "jpeg_floor: %s: ", current_path);
    (*info->err->output_message)(info);
    exit(1);
}

/* The result's size: WIDTH wide, the height rounded to keep the aspect; the photo's own without one. */
static void result_size(JDIMENSION width, JDIMENSION height, int target_width, JDIMENSION* result_width,
    JDIMENSION* result_height)
{
    *result_width = width;
    *result_height = height;
    if (target_width > 0) {
        *result_width = (JDIMENSION)target_width;
        *result_height = (JDIMENSION)((double)height * target_width / width + 0.5);
    }
}

static JDIMENSION reduced_length(JDIMENSION length, unsigned denominator)
{
    return (length + denominator - 1) / denominator;
}

/* The smallest scale that still covers a result of at most half the photo's size each way. */
static unsigned reduction_for(JDIMENSION width, JDIMENSION height, JDIMENSION result_width, JDIMENSION result_height)
{
    if (result_width * 2 > width || result_height * 2 > height)
        return 1;
    for (unsigned denominator = 8; denominator > 2; denominator /= 2) {
        if (reduced_length(width, denominator) >= result_width && reduced_length(height, denominator) >= result_height)
            return denominator;
    }
    return 2;
}

static void decode(const struct buffer* file, size_t size, int target_width, struct buffer* pixels,
    struct jpeg_decompress_struct* info)
{
    jpeg_mem_src(info, file->bytes, (unsigned long)size);
    jpeg_read_header(info, TRUE);
    info->out_color_space = JCS_RGB;
    JDIMENSION result_width, result_height;
    result_size(info->image_width, info->image_height, target_width, &result_width, &result_height);
    info->scale_num = 1;
    info->scale_denom = reduction_for(info->image_width, info->image_height, result_width, result_height);
    jpeg_start_decompress(info);
    const size_t stride = (size_t)info->output_width * 3;
    unsigned char* rows = grow(pixels, stride * info->output_height);
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = rows + stride * info->output_scanline;
        jpeg_read_scanlines(info, &row, 1);
    }
    jpeg_finish_decompress(info);
}

/* WIDTH x HEIGHT pixels from the top left of decoded rows of STRIDE bytes. */
static void encode(const struct buffer* pixels, size_t stride, JDIMENSION width, JDIMENSION height,
    const char* path, struct jpeg_compress_struct* info)
{
    FILE* output = fopen(path, "wb");
    if (!output) {
        fprintf(stderr, "jpeg_floor: cannot write %s\n", path);
        exit(1);
    }
    jpeg_stdio_dest(info, output);
    info->image_width = width;
    info->image_height = height;
    info->input_components = 3;
    info->in_color_space = JCS_RGB;
    jpeg_set_defaults(info);
    jpeg_set_quality(info, 85, TRUE);
    jpeg_start_compress(info, TRUE);
    while (info->next_scanline < height) {
        JSAMPROW row = pixels->bytes + stride * info->next_scanline;
        jpeg_write_scanlines(info, &row, 1);
    }
    jpeg_finish_compress(info);
    if (fclose(output) != 0) {
        fprintf(stderr, "jpeg_floor: cannot write %s\n", path);
        exit(1);
    }
}

static const char* base_name(const char* path)
{
    const char* slash = strrchr(path, '/');
    return slash ? slash + 1 : path;
}

static int compare_doubles(const void* a, const void* b)
{
    const double left = *(const double*)a;
    const double right = *(const double*)b;
    return (left > right) - (left < right);
}

static double median(double* values, int count)
{
    qsort(values, (size_t)count, sizeof *values, compare_doubles);
    return count % 2 ? values[count / 2] : (values[count / 2 - 1] + values[count / 2]) / 2;
}

static int usage(void)
{
    fputs("usage: jpeg_floor [--passes N] [--width W] OUTPUT_FOLDER INPUT.jpg...\n", stderr);
    return 2;
}

int main(int argc, char* argv[])
{
    int passes = 5;
    int target_width = 0;
    int first = 1;
    for (; first + 1 < argc && strncmp(argv[first], "--", 2) == 0; first += 2) {
        if (strcmp(argv[first], "--passes") == 0)
            passes = atoi(argv[first + 1]);
        else if (strcmp(argv[first], "--width") == 0 && (target_width = atoi(argv[first + 1])) > 0)
            continue;
        else
            return usage();
    }
    if (passes < 1 || argc - first < 2)
        return usage();
    const char* output_folder = argv[first];
    char** inputs = argv + first + 1;
    const int input_count = argc - first - 1;

    struct jpeg_error_mgr errors;
    struct jpeg_decompress_struct decoder;
    struct jpeg_compress_struct encoder;
    decoder.err = jpeg_std_error(&errors);
    errors.error_exit = exit_naming_file;
    encoder.err = &errors;
    jpeg_create_decompress(&decoder);
    jpeg_create_compress(&encoder);

    struct buffer file = { NULL, 0 };
    struct buffer pixels = { NULL, 0 };
    struct buffer output_path = { NULL, 0 };
    double* pass_ms = malloc(sizeof *pass_ms * (size_t)passes);
    if (!pass_ms)
        return 1;
    for (int pass = 0; pass < passes; ++pass) {
        const double start = now_ms();
        for (int index = 0; index < input_count; ++index) {
            current_path = inputs[index];
            const size_t size = read_file(inputs[index], &file);
            decode(&file, size, target_width, &pixels, &decoder);
            const size_t path_size = strlen(output_folder) + strlen(base_name(inputs[index])) + 2;
            char* path = grow(&output_path, path_size);
            snprintf(path, path_size, "%s/%s", output_folder, base_name(inputs[index]));
            JDIMENSION width, height;
            result_size(decoder.image_width, decoder.image_height, target_width, &width, &height);
            if (width > decoder.output_width)
                width = decoder.output_width;
            if (height > decoder.output_height)
                height = decoder.output_height;
            encode(&pixels, (size_t)decoder.output_width * 3, width, height, path, &encoder);
        }
        pass_ms[pass] = now_ms() - start;
    }
    const double total_ms = median(pass_ms, passes);
    printf("files %d passes %d total_ms %.3f ms_per_image %.3f\n", input_count, passes, total_ms,
        total_ms / input_count);

    jpeg_destroy_compress(&encoder);
    jpeg_destroy_decompress(&decoder);
    free(pass_ms);
    free(output_path.bytes);
    free(pixels.bytes);
    free(file.bytes);
    return 0;
}
