// A movie on FFmpeg: the file demuxed on the main thread as its pictures come
// due. Pictures are decoded up to the playing position and converted to RGBA
// at the movie's own size; the sound is decoded as its packets are read,
// resampled to the output format and pushed into a stream of the sound
// output, read ahead so the device never runs dry.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <deque>
#include <new>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/media/media_clock_internal.h"
#include "platform/media/media_object_internal.h"

namespace {

// Pictures larger than this on either side are not shown (the RGBA copy of
// one would not fit a texture anyway).
constexpr int kMaxPictureSide = 8192;
// Sound read ahead of the device, and the stream's room.
constexpr uint32_t kSoundAheadFrames = kAudioOutputRate * 3 / 10;
constexpr uint32_t kSoundRoomFrames = kAudioOutputRate * 2;
// Picture packets held while reading ahead for the sound.
constexpr size_t kMaxHeldPackets = 512;

int64_t MsOf(int64_t value, AVRational base) { return av_rescale_q(value, base, AVRational{1, 1000}); }

class FfmpegMovie final : public MediaObject {
 public:
  ~FfmpegMovie() override {
    DropHeldPackets();
    av_frame_free(&pending_);
    av_frame_free(&shown_);
    av_frame_free(&sound_);
    av_packet_free(&packet_);
    avcodec_free_context(&video_);
    avcodec_free_context(&audio_);
    sws_freeContext(scale_);
    swr_free(&resample_);
    avformat_close_input(&format_);
    if (stream_ != 0) AudioStreamClose(stream_);
  }

  bool Open(const char* path) {
    // Local files only: a name must not reach the network or another protocol.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    const std::string url = std::string("file:") + path;
    const int opened = avformat_open_input(&format_, url.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (opened != 0 || avformat_find_stream_info(format_, nullptr) < 0) return false;

    videoIndex_ = OpenDecoder(AVMEDIA_TYPE_VIDEO, &video_);
    if (videoIndex_ >= 0) {
      width_ = video_->width;
      height_ = video_->height;
      if (width_ <= 0 || height_ <= 0 || width_ > kMaxPictureSide || height_ > kMaxPictureSide) {
        width_ = height_ = 0;
        avcodec_free_context(&video_);
        videoIndex_ = -1;
      }
    }
    audioIndex_ = OpenDecoder(AVMEDIA_TYPE_AUDIO, &audio_);
    if (videoIndex_ < 0 && audioIndex_ < 0) return false;

    packet_ = av_packet_alloc();
    pending_ = av_frame_alloc();
    shown_ = av_frame_alloc();
    sound_ = av_frame_alloc();
    if (!packet_ || !pending_ || !shown_ || !sound_) return false;
    if (videoIndex_ >= 0) {
      rgba_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
      const AVStream* stream = format_->streams[videoIndex_];
      if (stream->start_time != AV_NOPTS_VALUE) originMs_ = MsOf(stream->start_time, stream->time_base);
    }
    lengthMs_ = FindLength();
    if (audioIndex_ >= 0 && AudioIsOpen()) {
      stream_ = AudioStreamOpen(kSoundRoomFrames);
      if (stream_ != 0) AudioStreamSetPaused(stream_, true);
    }
    return true;
  }

  int32_t Play() override {
    if (state_ == State::kPaused) {
      Resume();
      return 0;
    }
    if (state_ == State::kPlaying) return 0;
    if (rewind_) Rewind();
    clock_.Run();
    state_ = State::kPlaying;
    if (stream_ != 0) AudioStreamSetPaused(stream_, false);
    return 0;
  }

  // The rewind itself waits for the next play or picture: a stop before
  // closing costs nothing.
  void Stop() override {
    clock_.Reset();
    state_ = State::kStopped;
    rewind_ = true;
    if (stream_ != 0) {
      AudioStreamSetPaused(stream_, true);
      AudioStreamClear(stream_);
    }
  }

  void Pause() override {
    if (state_ != State::kPlaying) return;
    clock_.Hold();
    state_ = State::kPaused;
    if (stream_ != 0) AudioStreamSetPaused(stream_, true);
  }

  void Resume() override {
    if (state_ != State::kPaused) return;
    clock_.Run();
    state_ = State::kPlaying;
    if (stream_ != 0) AudioStreamSetPaused(stream_, false);
  }

  void SeekStart() override { Stop(); }

  int64_t LengthMs() override { return lengthMs_; }

  int64_t PositionMs() override {
    const int64_t ms = clock_.Ms();
    return ms < lengthMs_ ? ms : lengthMs_;
  }

  void SourceSize(int32_t* width, int32_t* height) override {
    *width = width_;
    *height = height_;
  }

  bool Picture(PlatMediaPicture* picture) override {
    if (rewind_) Rewind();
    FillSound();
    if (videoIndex_ < 0) return false;
    const int64_t position = PositionMs();
    bool advanced = false;
    for (;;) {
      if (!havePending_) {
        if (!DecodePicture(pending_)) break;
        havePending_ = true;
      }
      // The first picture shows before playing starts, as the first frame of
      // a stopped movie does.
      if (serial_ + (advanced ? 1 : 0) > 0 && PictureMs(pending_) > position) break;
      av_frame_unref(shown_);
      av_frame_move_ref(shown_, pending_);
      havePending_ = false;
      advanced = true;
    }
    if (advanced && Convert(shown_)) ++serial_;
    if (serial_ == 0) return false;
    picture->rgba = rgba_.data();
    picture->width = width_;
    picture->height = height_;
    picture->serial = serial_;
    return true;
  }

 private:
  enum class State { kStopped, kPlaying, kPaused };

  int OpenDecoder(AVMediaType type, AVCodecContext** context) {
    const AVCodec* codec = nullptr;
    const int index = av_find_best_stream(format_, type, -1, -1, &codec, 0);
    if (index < 0 || codec == nullptr) return -1;
    // A cover picture of a sound file is no movie.
    if (format_->streams[index]->disposition & AV_DISPOSITION_ATTACHED_PIC) return -1;
    *context = avcodec_alloc_context3(codec);
    if (*context == nullptr || avcodec_parameters_to_context(*context, format_->streams[index]->codecpar) < 0 ||
        avcodec_open2(*context, codec, nullptr) < 0) {
      avcodec_free_context(context);
      return -1;
    }
    return index;
  }

  int64_t FindLength() const {
    if (format_->duration != AV_NOPTS_VALUE && format_->duration > 0) {
      return MsOf(format_->duration, AVRational{1, AV_TIME_BASE});
    }
    const int index = videoIndex_ >= 0 ? videoIndex_ : audioIndex_;
    const AVStream* stream = format_->streams[index];
    return stream->duration > 0 ? MsOf(stream->duration, stream->time_base) : 0;
  }

  int64_t PictureMs(const AVFrame* frame) const {
    const int64_t pts = frame->best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE) return 0;
    return MsOf(pts, format_->streams[videoIndex_]->time_base) - originMs_;
  }

  void Rewind() {
    rewind_ = false;
    DropHeldPackets();
    havePending_ = false;
    if (av_seek_frame(format_, -1, format_->start_time != AV_NOPTS_VALUE ? format_->start_time : 0,
                      AVSEEK_FLAG_BACKWARD) < 0) {
      // A file that cannot seek shows no more pictures.
      endOfFile_ = true;
      videoFlushed_ = true;
    } else {
      endOfFile_ = false;
      videoFlushed_ = false;
    }
    if (video_) avcodec_flush_buffers(video_);
    if (audio_) avcodec_flush_buffers(audio_);
    swr_free(&resample_);
    if (stream_ != 0) AudioStreamClear(stream_);
  }

  void DropHeldPackets() {
    for (AVPacket* held : held_) av_packet_free(&held);
    held_.clear();
  }

  // Reads one packet: a picture packet is held for its decoder, a sound
  // packet decoded at once. False at the end of the file or on a read error.
  bool ReadPacket() {
    if (endOfFile_) return false;
    if (av_read_frame(format_, packet_) < 0) {
      endOfFile_ = true;
      return false;
    }
    if (packet_->stream_index == videoIndex_) {
      AVPacket* held = av_packet_alloc();
      if (held != nullptr) {
        av_packet_move_ref(held, packet_);
        held_.push_back(held);
      }
    } else if (packet_->stream_index == audioIndex_) {
      DecodeSound(packet_);
    }
    av_packet_unref(packet_);
    return true;
  }

  // Reads ahead until the sound stream holds enough, within the room for
  // held picture packets.
  void FillSound() {
    if (stream_ == 0 || state_ == State::kStopped) return;
    while (AudioStreamQueued(stream_) < kSoundAheadFrames && held_.size() < kMaxHeldPackets) {
      if (!ReadPacket()) break;
    }
  }

  // The next picture in decoding order; false when the file has no more.
  bool DecodePicture(AVFrame* frame) {
    for (;;) {
      const int received = avcodec_receive_frame(video_, frame);
      if (received == 0) return true;
      if (received != AVERROR(EAGAIN)) return false;
      while (held_.empty() && ReadPacket()) {
      }
      if (held_.empty()) {
        if (videoFlushed_) return false;
        // The end: the decoder gives out the pictures it still holds.
        avcodec_send_packet(video_, nullptr);
        videoFlushed_ = true;
        continue;
      }
      AVPacket* next = held_.front();
      held_.pop_front();
      // A damaged packet is skipped; the decoder goes on with the next.
      avcodec_send_packet(video_, next);
      av_packet_free(&next);
    }
  }

  void DecodeSound(const AVPacket* packet) {
    if (stream_ == 0 || avcodec_send_packet(audio_, packet) < 0) return;
    while (avcodec_receive_frame(audio_, sound_) == 0) {
      PushSound(sound_);
      av_frame_unref(sound_);
    }
  }

  // The resampler is made for the format of the frames it gets; a frame in
  // another format (a damaged or changing stream) makes it anew.
  bool Resampler(const AVFrame* frame) {
    const int channels = frame->ch_layout.nb_channels;
    if (resample_ != nullptr && frame->format == inFormat_ && frame->sample_rate == inRate_ &&
        channels == inChannels_) {
      return true;
    }
    swr_free(&resample_);
    if (channels <= 0) return false;
    AVChannelLayout in;
    if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
      av_channel_layout_default(&in, channels);
    } else if (av_channel_layout_copy(&in, &frame->ch_layout) < 0) {
      return false;
    }
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    const int made = swr_alloc_set_opts2(&resample_, &stereo, AV_SAMPLE_FMT_S16, static_cast<int>(kAudioOutputRate),
                                         &in, static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0,
                                         nullptr);
    av_channel_layout_uninit(&in);
    if (made < 0 || swr_init(resample_) < 0) {
      swr_free(&resample_);
      return false;
    }
    inFormat_ = frame->format;
    inRate_ = frame->sample_rate;
    inChannels_ = channels;
    return true;
  }

  void PushSound(const AVFrame* frame) {
    if (frame->nb_samples <= 0 || frame->sample_rate <= 0 || !Resampler(frame)) return;
    const int room = swr_get_out_samples(resample_, frame->nb_samples);
    if (room <= 0) return;
    samples_.resize(static_cast<size_t>(room) * 2);
    uint8_t* out[1] = {reinterpret_cast<uint8_t*>(samples_.data())};
    const auto* planes = reinterpret_cast<const uint8_t* const*>(frame->extended_data);
    const int made = swr_convert(resample_, out, room, const_cast<const uint8_t**>(planes), frame->nb_samples);
    if (made > 0) AudioStreamWrite(stream_, samples_.data(), static_cast<uint32_t>(made));
  }

  // The picture in RGBA at the movie's size, whatever size the frame has.
  bool Convert(const AVFrame* frame) {
    if (frame->width <= 0 || frame->height <= 0 || frame->format < 0) return false;
    scale_ = sws_getCachedContext(scale_, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                  width_, height_, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (scale_ == nullptr) return false;
    uint8_t* planes[1] = {rgba_.data()};
    const int strides[1] = {width_ * 4};
    return sws_scale(scale_, frame->data, frame->linesize, 0, frame->height, planes, strides) > 0;
  }

  AVFormatContext* format_ = nullptr;
  AVCodecContext* video_ = nullptr;
  AVCodecContext* audio_ = nullptr;
  SwsContext* scale_ = nullptr;
  SwrContext* resample_ = nullptr;
  int inFormat_ = -1;
  int inRate_ = 0;
  int inChannels_ = 0;
  AVPacket* packet_ = nullptr;
  AVFrame* pending_ = nullptr;  // decoded, not yet due
  AVFrame* shown_ = nullptr;
  AVFrame* sound_ = nullptr;
  std::deque<AVPacket*> held_;
  int videoIndex_ = -1;
  int audioIndex_ = -1;
  bool havePending_ = false;
  bool endOfFile_ = false;
  bool videoFlushed_ = false;
  bool rewind_ = false;
  int32_t width_ = 0;
  int32_t height_ = 0;
  int64_t originMs_ = 0;
  int64_t lengthMs_ = 0;
  std::vector<uint8_t> rgba_;
  std::vector<int16_t> samples_;
  uint32_t serial_ = 0;
  uint32_t stream_ = 0;
  State state_ = State::kStopped;
  MediaClock clock_;
};

}  // namespace

MediaObject* MovieFfmpegOpen(const char* path) {
  if (path == nullptr || path[0] == 0) return nullptr;
  // The player's own messages stay quiet, as its dialogs do.
  av_log_set_level(AV_LOG_QUIET);
  auto* movie = new (std::nothrow) FfmpegMovie;
  if (movie != nullptr && !movie->Open(path)) {
    delete movie;
    return nullptr;
  }
  return movie;
}
