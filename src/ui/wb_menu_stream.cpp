// The window stream: a control record per control, a window's record followed
// by its labels and editors.
#include "platform/errors.h"
#include "platform/memory_stream.h"
#include "ui/wb_menu_controls.h"

namespace {

// These numbers are stored in the stream, so changing one makes windows saved earlier unreadable.
constexpr int32_t KindLabel = 1;
constexpr int32_t KindEditor = 2;

}  // namespace

// The order and width of these writes are the format, and LoadFromStream has to read them in step.
// The fixed part up to the caption's length takes 42 bytes: eight 32-bit integers, one unsigned
// and three colours of 16 bits.
void Twb_GrBasic::SaveToStream(TMemoryStream& Stream) {
  Stream.WriteI32(FTag);
  Stream.WriteI32(FLeft);
  Stream.WriteI32(FTop);
  Stream.WriteI32(FWidth);
  Stream.WriteI32(FHeight);
  Stream.WriteI32(FCaptionX);
  Stream.WriteI32(FCaptionY);
  Stream.WriteI32(FCursor);
  Stream.WriteU32(FStreamValue);
  Stream.WriteU16(FBackColor);
  Stream.WriteU16(FFontColor);
  Stream.WriteU16(FCaptionColor);
  // A text is its length in bytes followed by the bytes, with no terminator.
  Stream.WriteI32(static_cast<int32_t>(FCaption.size()));
  Stream.Write(FCaption.data(), FCaption.size());
  Stream.WriteU8(FShowHint);
  // The hint is in the record only when the flag before it is not 0, so a reader must test the
  // flag first.
  if (FShowHint) {
    Stream.WriteI32(static_cast<int32_t>(FHint.size()));
    Stream.Write(FHint.data(), FHint.size());
  }
}

void Twb_GrBasic::LoadFromStream(TMemoryStream& Stream) {
  FTag = Stream.ReadI32();
  FLeft = Stream.ReadI32();
  FTop = Stream.ReadI32();
  FWidth = Stream.ReadI32();
  FHeight = Stream.ReadI32();
  FCaptionX = Stream.ReadI32();
  FCaptionY = Stream.ReadI32();
  FCursor = Stream.ReadI32();
  FStreamValue = Stream.ReadU32();
  FBackColor = Stream.ReadU16();
  FFontColor = Stream.ReadU16();
  FCaptionColor = Stream.ReadU16();
  // The inner read runs first and supplies the length for the outer one.
  FCaption = Stream.ReadBytes(Stream.ReadI32());
  FShowHint = Stream.ReadU8();
  // Without the flag FHint keeps the value it had.
  if (FShowHint) FHint = Stream.ReadBytes(Stream.ReadI32());
}

void Twb_Form::SaveToStream(TMemoryStream& Stream) {
  // Only labels and editors can be stored; refuse before writing anything.
  for (const Twb_GrBasic* child : FChildren.FList)
    if (!dynamic_cast<const Twb_Editor*>(child) && !dynamic_cast<const Twb_Label*>(child))
      throw Exception("the window stream stores only labels and editors");
  Twb_GrBasic::SaveToStream(Stream);
  Stream.WriteI32(FChildren.Count());
  for (Twb_GrBasic* child : FChildren.FList) {
    // The kind precedes the child's record, so the loader can make the right control before
    // reading into it. Whatever is not an editor is a label, since the check above lets nothing
    // else through.
    Stream.WriteI32(dynamic_cast<Twb_Editor*>(child) ? KindEditor : KindLabel);
    child->SaveToStream(Stream);
  }
}

void Twb_Form::LoadFromStream(TMemoryStream& Stream) {
  Twb_GrBasic::LoadFromStream(Stream);
  // The loaded controls join those the window already has; nothing is removed here.
  const int32_t count = Stream.ReadI32();
  for (int32_t i = 0; i < count; ++i) {
    // An unknown kind throws in the middle of the load, and the controls read before it stay in
    // the window.
    const int32_t kind = Stream.ReadI32();
    Twb_GrBasic* child;
    if (kind == KindLabel)
      child = new Twb_Label(this);  // owned by this window from here on
    else if (kind == KindEditor)
      child = new Twb_Editor(this);
    else
      throw EReadError("unknown control kind " + std::to_string(kind) + " in a window stream");
    child->LoadFromStream(Stream);
  }
}
