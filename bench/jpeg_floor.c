/* The least any JPEG-to-JPEG run can cost: read each file, decode it with libjpeg-turbo and encode
 * it again as Imprinta writes (quality 85, baseline, no Huffman optimization), in one process with
 * one pixel buffer. What a tool takes beyond this is its own.
 *
 *   jpeg_floor [--passes N] OUTPUT_FOLDER INPUT.jpg...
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

static void decode(
    const struct buffer* file, size_t size, struct buffer* pixels, struct jpeg_decompress_struct* info)
{
    jpeg_mem_src(info, file->bytes, (unsigned long)size);
    jpeg_read_header(info, TRUE);
    info->out_color_space = JCS_RGB;
    jpeg_start_decompress(info);
    const size_t stride = (size_t)info->output_width * 3;
    unsigned char* rows = grow(pixels, stride * info->output_height);
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = rows + stride * info->output_scanline;
        jpeg_read_scanlines(info, &row, 1);
    }
    jpeg_finish_decompress(info);
}

static void encode(const struct buffer* pixels, JDIMENSION width, JDIMENSION height, const char* path,
    struct jpeg_compress_struct* info)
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
    const size_t stride = (size_t)width * 3;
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
    fputs("usage: jpeg_floor [--passes N] OUTPUT_FOLDER INPUT.jpg...\n", stderr);
    return 2;
}

int main(int argc, char* argv[])
{
    int passes = 5;
    int first = 1;
    if (argc > 2 && strcmp(argv[1], "--passes") == 0) {
        passes = atoi(argv[2]);
        first = 3;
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
            decode(&file, size, &pixels, &decoder);
            const size_t path_size = strlen(output_folder) + strlen(base_name(inputs[index])) + 2;
            char* path = grow(&output_path, path_size);
            snprintf(path, path_size, "%s/%s", output_folder, base_name(inputs[index]));
            encode(&pixels, decoder.output_width, decoder.output_height, path, &encoder);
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
