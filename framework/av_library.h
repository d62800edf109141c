#pragma once

// The system's audio-video libraries, which decode the videos. They are
// opened when the first video plays, not when the program starts: mapping
// them and their hundred-odd dependencies costs a noticeable part of a
// second, which a start without videos (and every test program) need not pay.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libavutil/mathematics.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <string>

namespace hm {

// Every function of the libraries the video player calls.
#define HM_AV_FUNCTIONS(X)                                                                      \
  X(av_channel_layout_copy) X(av_channel_layout_default) X(av_channel_layout_uninit)           \
  X(av_find_best_stream) X(av_frame_alloc) X(av_frame_free) X(av_frame_unref)                  \
  X(av_guess_frame_rate) X(av_log_set_level) X(av_packet_alloc) X(av_packet_free)              \
  X(av_packet_unref) X(av_read_frame) X(av_rescale_q) X(av_strerror)                           \
  X(avcodec_alloc_context3) X(avcodec_find_decoder) X(avcodec_free_context)                    \
  X(avcodec_get_name) X(avcodec_open2) X(avcodec_parameters_to_context)                        \
  X(avcodec_receive_frame) X(avcodec_send_packet) X(avformat_close_input)                      \
  X(avformat_find_stream_info) X(avformat_open_input) X(swr_alloc_set_opts2) X(swr_convert)    \
  X(swr_free) X(swr_get_out_samples) X(swr_init) X(sws_freeContext) X(sws_getCachedContext)    \
  X(sws_scale)

struct AvLibrary {
#define HM_AV_MEMBER(name) decltype(&::name) name = nullptr;
  HM_AV_FUNCTIONS(HM_AV_MEMBER)
#undef HM_AV_MEMBER
};

// The libraries' functions, opened on the first call (their logging
// silenced); null when they cannot be opened, with the reason in *why.
// Later calls give the same answer without trying again.
const AvLibrary* LoadAvLibrary(std::string* why);

}  // namespace hm
