// OpenGL 2.0 drawing through two tiny GLSL programs, premultiplied blending, client-side arrays
// and an affine matrix stack. Redundant state changes are skipped: the program, the colour, the
// model-view matrix and the attribute arrays are only sent when they change.
#include <epoxy/gl.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/window/ScreenOpenGL.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "core/Allocator.h"
#include "core/Log.h"
#include "core/Memory.h"
#include "platform/window/ShaderProgramGLSL.h"
#include "platform/image/Texture.h"

namespace Corvale
{
namespace
{
// In the textured program, attributes 0 and 1 carry the position and texture coordinates and are
// transformed by projection times model-view. The fragment colour is the texel times
// colorModulative, which ColorUpload sends premultiplied.
const char texturedVertexSource[] = "#version 110\n"
                                    "attribute vec3 attributePosition;\n"
                                    "attribute vec2 attributeTexCoord0;\n"
                                    "#define varyingPosition gl_Position\n"
                                    "varying vec2 varyingTexCoord0;\n"
                                    "uniform mat4 modelViewMatrix;\n"
                                    "uniform mat4 projectionMatrix;\n"
                                    "void main()\n"
                                    "{\n"
                                    "   varyingTexCoord0 = attributeTexCoord0;\n"
                                    "   varyingPosition = (projectionMatrix * modelViewMatrix) * "
                                    "vec4(attributePosition, 1.0);\n"
                                    "}";

const char texturedFragmentSource[] = "#version 110\n"
                                      "varying vec2 varyingTexCoord0;\n"
                                      "#define fragmentColor gl_FragColor\n"
                                      "uniform vec4 colorModulative;\n"
                                      "uniform sampler2D diffuseTexture;\n"
                                      "void main()\n"
                                      "{\n"
                                      "   fragmentColor = colorModulative * texture2D(diffuseTexture, "
                                      "varyingTexCoord0);\n"
                                      "}";

// The flat program uses the same transform without texture coordinates, and every fragment takes
// the colour colorModulative.
const char flatVertexSource[] = "#version 110\n"
                                "attribute vec3 attributePosition;\n"
                                "#define varyingPosition gl_Position\n"
                                "uniform mat4 modelViewMatrix;\n"
                                "uniform mat4 projectionMatrix;\n"
                                "void main()\n"
                                "{\n"
                                "   varyingPosition = (projectionMatrix * modelViewMatrix) * "
                                "vec4(attributePosition, 1.0);\n"
                                "}";

const char flatFragmentSource[] = "#version 110\n"
                                  "#define fragmentColor gl_FragColor\n"
                                  "uniform vec4 colorModulative;\n"
                                  "void main()\n"
                                  "{\n"
                                  "   fragmentColor = colorModulative;\n"
                                  "}";

bool ColorsEqual(const ColorRGBA8& a, const ColorRGBA8& b)
{
   return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Largest square proxy texture of one dimension that GL accepts, from the reported maximum down.
i32 ProxySizeProbe()
{
   GLint reported = 0;
   glGetIntegerv(GL_MAX_TEXTURE_SIZE, &reported);
   // A reported maximum of zero or less gives 0, which is below the 1024 that GraphicsInit
   // requires.
   if (reported <= 0)
   {
      return 0;
   }
   // Starting from the reported size rounded up to a power of two, each proxy size is tried and
   // halved until GL reports a non-zero width; a proxy allocates nothing. For example, 16000 is
   // tried as 16384 first, then 8192.
   for (i32 size = PowerOfTwoCeil(reported); size > 0; size /= 2)
   {
      glTexImage2D(GL_PROXY_TEXTURE_2D, 0, GL_RGBA, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
      GLint width = 0;
      glGetTexLevelParameteriv(GL_PROXY_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
      if (width != 0)
      {
         return size;
      }
   }
   return 0;
}

// A software renderer (Mesa's llvmpipe) records each frame's commands in blocks that it mallocs
// and frees again once the frame is drawn, with a state record of some 32 KB for every texture
// change. Under glibc's default trim threshold the freed top of the heap went back to the kernel
// at the end of every frame and was faulted in again page by page in the next, which cost far
// more than the drawing: a face-creator frame, some 300 texture changes, took about 95 ms of CPU
// that way and under 3 ms with the memory kept in the process.
constexpr int FRAME_MEMORY_KEPT = 64 << 20;

void FreedFrameMemoryKeep()
{
#ifdef __GLIBC__
   // Freed memory at the top of the heap stays in the process up to this amount instead of being
   // trimmed back.
   mallopt(M_TRIM_THRESHOLD, FRAME_MEMORY_KEPT);
#endif
}

// DrawsEqual and DrawSend compare records with memcmp, which would see indeterminate padding
// bytes. The assert ties the record's size to the sum of its fields.
static_assert(sizeof(DrawRecord) == sizeof(MatrixEntry) + 20 * sizeof(float) + 16,
              "draw records are compared byte for byte: no padding");

// The screen whose held-back draws must reach GL before a texture they read changes.
ScreenOpenGL* screenDrawing = nullptr;

// GraphicsInit installs this as Texture::changeBefore. Held-back draws go out before a texture
// changes, so they sample the contents they were recorded with.
void TextureChangeBefore()
{
   if (screenDrawing)
   {
      screenDrawing->DrawsSend();
   }
}

u64 MicrosecondsNow()
{
   // A steady clock never runs backwards, so the age of the shown frame in FrameEnd stays
   // meaningful if the wall clock is set.
   return static_cast<u64>(std::chrono::duration_cast<std::chrono::microseconds>(
                               std::chrono::steady_clock::now().time_since_epoch())
                               .count());
}

bool DrawsEqual(const Table<DrawRecord>& a, const Table<DrawRecord>& b)
{
   // Equal counts and identical bytes are required; two empty tables are equal without their data
   // being read.
   return a.count == b.count &&
          (a.count == 0 ||
           std::memcmp(a.data, b.data, sizeof(DrawRecord) * static_cast<size_t>(a.count)) == 0);
}
} // namespace

// Each entry is used for a stage whose replacement in ScreenSettings::shaderSources is null.
const char* const shaderSourcesDefault[4] = {texturedVertexSource, texturedFragmentSource, flatVertexSource,
                                             flatFragmentSource};

i32 PowerOfTwoCeil(i32 n)
{
   // Returns the smallest power of two not below n, capped at 1 << 30: 1000 gives 1024, 1024 stays
   // 1024, and zero or less gives 1.
   i32 power = 1;
   while (power < n && power < (1 << 30))
   {
      power <<= 1;
   }
   return power;
}

ShaderProgramGLSL* ScreenOpenGL::ProgramCreate(const char* vertex, const char* fragment, bool textured)
{
   // The program is allocated on the screen's heap. A null result leaves that program absent, and
   // ShaderProgramSet then uses program 0.
   ShaderProgramGLSL* program = MemoryNew<ShaderProgramGLSL>(heapId);
   if (!program)
   {
      return nullptr;
   }
   program->Init();
   program->SourceAdd(SHADER_STAGE_VERTEX, vertex);
   program->SourceAdd(SHADER_STAGE_FRAGMENT, fragment);
   // Failures are logged by the program; drawing goes on without it.
   program->Compile();
   // Attribute locations take effect at the next link, so they are bound before Link; DrawSend
   // relies on 0 being the position and 1 the texture coordinate.
   program->AttributeLocationBind("attributePosition", 0);
   if (textured)
   {
      program->AttributeLocationBind("attributeTexCoord0", 1);
   }
   program->Link();
   return program;
}

void ScreenOpenGL::GraphicsInit(const ScreenSettings& settings)
{
   // This is set before any drawing, so the renderer's per-frame blocks stay in the process from
   // the first frame on.
   FreedFrameMemoryKeep();
   if (epoxy_gl_version() < 20)
   {
      ErrorPrintf("OpenGL 2.0 does not seem to be supported by this system.  You may need to update your "
                  "graphics drivers to use this software.\n");
   }
   if (MaxTextureSizeProbe() < 1024)
   {
      ErrorPrintf("This system does not seem to support the required texture size (%dx%d).You may need to "
                  "update your graphics drivers to use this software.\n",
                  1024, 1024);
   }
   const char* version = reinterpret_cast<const char*>(glGetString(GL_SHADING_LANGUAGE_VERSION));
   // If the shading-language version string is missing or not in major.minor form, 1.10, the
   // version the shaders declare, is assumed.
   if (!version || std::sscanf(version, "%d.%d", &glslVersionMajor, &glslVersionMinor) != 2)
   {
      glslVersionMajor = 1;
      glslVersionMinor = 10;
   }
   anisotropyCurrent = anisotropyMax = 1;
   if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic"))
   {
      GLfloat maximum = 1.0f;
      glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maximum);
      // The maximum is rounded to the nearest whole number and never goes below 1.
      anisotropyCurrent = anisotropyMax = std::max(1, static_cast<i32>(std::floor(maximum + 0.5f)));
   }
   // The caches are reset to match the disabled attribute arrays and no program below, so the
   // first draws set real state.
   positionArrayEnabled = 0;
   texCoordArrayEnabled = 0;
   // The records are released before the hook is installed, because FrameRecordsRelease removes
   // the hook of the screen that holds it.
   FrameRecordsRelease();
   screenDrawing = this;
   Texture::changeBefore = TextureChangeBefore;
   glDisableVertexAttribArray(0);
   glDisableVertexAttribArray(1);
   currentProgramTextured = 0;
   currentProgramName = 0;
   ClearColorSet(ColorRGBA8{0, 0, 0, 0});
   MatrixEntry identity;
   MatrixIdentitySet(&identity);
   // The projection stays identity until ViewportUpdate computes the real one.
   MatrixTo4x4(identity, projection);

   const char* const* replacements = settings.shaderSources;
   texturedProgram = ProgramCreate(replacements[0] ? replacements[0] : shaderSourcesDefault[0],
                                   replacements[1] ? replacements[1] : shaderSourcesDefault[1], true);
   flatProgram = ProgramCreate(replacements[2] ? replacements[2] : shaderSourcesDefault[2],
                               replacements[3] ? replacements[3] : shaderSourcesDefault[3], false);

   glEnable(GL_BLEND);
   // Premultiplied blending: the result is source plus destination times one minus source alpha,
   // which matches what ColorUpload sends.
   glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
   ViewportUpdate();
}

void ScreenOpenGL::ShadersDestroy()
{
   // Both programs are freed. currentProgramName is cleared so that ShaderProgramSet does not take
   // a stale name for the bound one.
   ShaderProgramGLSL* programs[2] = {texturedProgram, flatProgram};
   for (ShaderProgramGLSL* program : programs)
   {
      if (program)
      {
         program->Deinit();
         MemoryDelete(program);
      }
   }
   texturedProgram = nullptr;
   flatProgram = nullptr;
   currentProgramName = 0;
}

void ScreenOpenGL::ColorUpload()
{
   // The colour is premultiplied: rgb are scaled by alpha, and the alpha sent is (1 - additive)
   // times alpha. With additive 1 the sent alpha is 0, so blending keeps the destination and adds
   // the colour. Colour (255, 0, 0, 128) with additive 0 sends about (0.5, 0, 0, 0.5).
   const float a = currentColor.a / 255.0f;
   glUniform4f(uniformColor, currentColor.r / 255.0f * a, currentColor.g / 255.0f * a,
               currentColor.b / 255.0f * a, (1.0f - currentAdditive) * a);
}

void ScreenOpenGL::ShaderProgramSet(bool textured, bool force)
{
   ShaderProgramGLSL* program = textured ? texturedProgram : flatProgram;
   const u32 programName = program ? program->programName : 0;
   // The call returns early when the same kind and the same GL program are already current, unless
   // forced.
   if (!force && (currentProgramTextured != 0) == textured && currentProgramName == programName)
   {
      return;
   }
   currentProgramTextured = textured ? 1 : 0;
   // Uniforms belong to their program: the new one has not seen ours yet.
   modelViewSentValid = 0;
   // glUseProgram is called only when the name changes, but the uniforms below are re-sent after
   // any switch of kind or a force.
   if (programName != currentProgramName)
   {
      glUseProgram(programName);
      currentProgramName = programName;
   }
   if (programName == 0)
   {
      // With no program the locations become -1, which GL's uniform calls ignore.
      uniformModelView = uniformProjection = uniformColor = -1;
      return;
   }
   uniformModelView = glGetUniformLocation(programName, "modelViewMatrix");
   uniformProjection = glGetUniformLocation(programName, "projectionMatrix");
   uniformColor = glGetUniformLocation(programName, "colorModulative");
   ColorUpload();
   ModelViewMatrixUpload(true);
   glUniformMatrix4fv(uniformProjection, 1, GL_FALSE, projection);
   if (textured)
   {
      // The sampler reads texture unit 0.
      glUniform1i(glGetUniformLocation(programName, "diffuseTexture"), 0);
   }
}

void ScreenOpenGL::ColorSet(const ColorRGBA8& color, bool force, float additive)
{
   // A repeated colour with the same additive sends nothing.
   if (!force && ColorsEqual(color, currentColor) && additive == currentAdditive)
   {
      return;
   }
   currentColor = color;
   currentAdditive = additive;
   ColorUpload();
}

void ScreenOpenGL::ModelViewMatrixUpload(bool force)
{
   // The stack operations set matricesChanged; without it, or a force, the uniform is left alone.
   if (!matricesChanged && !force)
   {
      return;
   }
   matricesChanged = 0;
   // With an empty stack the flag is cleared but nothing is sent.
   if (matrixStack.count == 0)
   {
      return;
   }
   float matrix[16];
   MatrixTo4x4(MatrixTopGet(), matrix);
   glUniformMatrix4fv(uniformModelView, 1, GL_FALSE, matrix);
   // This records what the uniform holds, so DrawSend can skip an equal matrix.
   modelViewSent = MatrixTopGet();
   modelViewSentValid = 1;
}

void ScreenOpenGL::ProjectionMatrixSet(const float matrix[16])
{
   // Held-back draws were recorded for the old projection, so they go out first. Bumping
   // viewChanges keeps FrameEnd from taking the next frame for a repeat of one drawn under another
   // view.
   DrawsSend();
   ++viewChanges;
   std::memcpy(projection, matrix, sizeof(projection));
   glUniformMatrix4fv(uniformProjection, 1, GL_FALSE, projection);
}

void ScreenOpenGL::VertexAttributeArraysSet(u32 bits)
{
   const u8 position = (bits & VERTEX_ARRAY_POSITION) ? 1 : 0;
   const u8 texCoord = (bits & VERTEX_ARRAY_TEXCOORD) ? 1 : 0;
   // Each array is switched only when it differs from its cached state.
   if (position != positionArrayEnabled)
   {
      position ? glEnableVertexAttribArray(0) : glDisableVertexAttribArray(0);
      positionArrayEnabled = position;
   }
   if (texCoord != texCoordArrayEnabled)
   {
      texCoord ? glEnableVertexAttribArray(1) : glDisableVertexAttribArray(1);
      texCoordArrayEnabled = texCoord;
   }
}

void ScreenOpenGL::ViewportUpdate()
{
   // The draws held back so far were made for the old view.
   DrawsSend();
   ++viewChanges;
   // The textured program is forced current so that it receives the new uniforms, and the colour
   // is reset to opaque white with no additive part.
   ShaderProgramSet(true, true);
   const ColorRGBA8 white{255, 255, 255, 255};
   if (!ColorsEqual(currentColor, white) || currentAdditive != 0.0f)
   {
      ColorSet(white, true, 0.0f);
   }
   glViewport(0, 0, clientWidth, clientHeight);

   float sx = 1.0f, sy = 1.0f;
   const bool aspect = AspectCorrectionCheck();
   if (aspect)
   {
      AspectScaleGet(&sx, &sy);
   }
   // Orthographic projection of the virtual area, y growing downwards, scaled into the letterbox.
   const PlatformRect area = VirtualAreaGet();
   const float left = static_cast<float>(area.x);
   const float right = static_cast<float>(area.x + area.width);
   const float top = static_cast<float>(area.y);
   const float bottom = static_cast<float>(area.y + area.height);
   float matrix[16] = {};
   // With sx = sy = 1 and a virtual area of 0,0 1024x768: m0 = 2/1024, m5 = -2/768, m12 = -1 and
   // m13 = 1. The virtual top-left maps to clip (-1, 1) and the bottom-right to (1, -1); sx and sy
   // then shrink the picture about the centre.
   matrix[0] = sx * 2.0f / (right - left);
   matrix[5] = sy * 2.0f / (top - bottom);
   matrix[10] = -1.0f;
   matrix[12] = sx * -(right + left) / (right - left);
   matrix[13] = sy * -(top + bottom) / (top - bottom);
   matrix[15] = 1.0f;
   ProjectionMatrixSet(matrix);

   if (scissorDisabled)
   {
      glDisable(GL_SCISSOR_TEST);
   }
   else
   {
      float factorX = sx, factorY = sy;
      // With a prepared area under aspect correction, the factors come from the aspect of the
      // visible part of the prepared area against the desktop's, in the same way AspectScaleGet
      // treats the virtual area.
      if (aspect && PreparedAreaEnabledCheck())
      {
         const PlatformRect box = PreparedAreaVisibleBoxGet();
         i32 desktopW = 0, desktopH = 0;
         DesktopSizeGet(&desktopW, &desktopH);
         if (box.height != 0 && desktopW != 0 && desktopH != 0)
         {
            const float r = (static_cast<float>(box.width) / static_cast<float>(box.height)) /
                            (static_cast<float>(desktopW) / static_cast<float>(desktopH));
            const float s = std::max(1.0f, r);
            factorX = r / s;
            factorY = 1.0f / s;
         }
      }
      // The scissor box is the letterbox in client pixels: the size is floored and the offset
      // ceiled to centre it. A client of 1920x1080 with factorX 0.75 gives width 1440 and x = 240.
      const i32 width = static_cast<i32>(std::floor(clientWidth * factorX));
      const i32 height = static_cast<i32>(std::floor(clientHeight * factorY));
      const i32 x = static_cast<i32>(std::ceil((clientWidth - width) / 2.0f));
      const i32 y = static_cast<i32>(std::ceil((clientHeight - height) / 2.0f));
      glScissor(x, y, width, height);
      glEnable(GL_SCISSOR_TEST);
   }
   // Depth is neither written nor tested; draws are 2D and layered in the order they are sent.
   glDepthMask(GL_FALSE);
   glDisable(GL_DEPTH_TEST);
}

void ScreenOpenGL::Clear()
{
   // Clear works once per frame, and later calls before FrameEnd are ignored. It only starts the
   // frame's record; the real glClear waits in DrawsSend, so a frame found to repeat the last one
   // clears nothing.
   if (clearedThisFrame)
   {
      return;
   }
   clearedThisFrame = 1;
   // The peak keeps the largest triangle count of any frame so far before the count is reset.
   trianglesPeak = std::max(trianglesPeak, trianglesThisFrame);
   trianglesThisFrame = 0;
   frameDraws.SizeSet(0);
   frameDrawsSent = 0;
   frameRecordIncomplete = 0;
}

void ScreenOpenGL::ClearSend()
{
   // glClear honours the scissor box, so the scissor is switched off to clear the bars outside the
   // letterbox too, then restored as it was.
   const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
   glDisable(GL_SCISSOR_TEST);
   // Colour only: nothing tests depth, and clearing the depth of a buffer that shares its bytes with
   // the stencil is a slow masked pass in a software renderer.
   glClear(GL_COLOR_BUFFER_BIT);
   if (scissor)
   {
      glEnable(GL_SCISSOR_TEST);
   }
}

void ScreenOpenGL::DrawsSend()
{
   // The held-back clear and draws go out once per frame, and from then on DrawAdd sends each new
   // draw at once. Outside a frame nothing is held.
   if (!clearedThisFrame || frameDrawsSent)
   {
      return;
   }
   frameDrawsSent = 1;
   ClearSend();
   for (i32 i = 0; i < frameDraws.count; ++i)
   {
      DrawSend(frameDraws[i]);
   }
}

void ScreenOpenGL::FrameEnd()
{
   if (!clearedThisFrame)
   {
      return;
   }
   // With draws held, a frame that needs no redraw and no screenshot is recorded but never drawn
   // or presented.
   if (drawsHeld && !redrawForced && !screenshotRequested)
   {
      // The back buffer keeps the last frame drawn, which the next is compared with, unless draws
      // went out within this frame (a texture changed under them).
      shownValid = frameDrawsSent ? 0 : shownValid;
      clearedThisFrame = 0;
      frameSkipped = 1;
      ++framesSkipped;
      return;
   }
   const u64 now = MicrosecondsNow();
   // A frame counts as a repeat only when all of these hold: the shown record is valid and
   // complete; nothing went out early; no redraw or screenshot is asked for; no texture or view
   // changed since; the last real draw is younger than the redraw interval; and the records match
   // byte for byte.
   const bool repeated =
       shownValid && !frameDrawsSent && !frameRecordIncomplete && !redrawForced && !screenshotRequested &&
       shownTextureChanges == Texture::changeCount && shownViewChanges == viewChanges &&
       now - shownMicroseconds < redrawIntervalMicroseconds && DrawsEqual(frameDraws, shownDraws);
   if (repeated)
   {
      // The back buffer still holds this very frame: nothing to draw, read or present.
      clearedThisFrame = 0;
      frameSkipped = 1;
      ++framesSkipped;
      return;
   }
   DrawsSend();
   clearedThisFrame = 0;
   // glFinish waits until GL has carried out every command, so the frame is complete before the
   // swap or a FrameRead.
   glFinish();
   // This frame's record becomes the shown one, and the old shown table comes back for reuse; the
   // next Clear empties it.
   std::swap(frameDraws, shownDraws);
   // An incomplete record cannot stand for its frame, so no later frame is taken for a repeat of
   // it.
   shownValid = frameRecordIncomplete ? 0 : 1;
   shownTextureChanges = Texture::changeCount;
   shownViewChanges = viewChanges;
   shownMicroseconds = now;
   redrawForced = 0;
   frameSkipped = 0;
   ++framesDrawn;
}

void ScreenOpenGL::FrameRecordsRelease()
{
   // Both records are replaced by empty tables on the screen's heap.
   frameDraws = Table<DrawRecord>(allocatorHeaps[heapId]);
   shownDraws = Table<DrawRecord>(allocatorHeaps[heapId]);
   frameDrawsSent = 0;
   frameRecordIncomplete = 0;
   shownValid = 0;
   frameSkipped = 0;
   modelViewSentValid = 0;
   // The texture hook is removed only if this screen installed it.
   if (screenDrawing == this)
   {
      screenDrawing = nullptr;
      Texture::changeBefore = nullptr;
   }
}

void ScreenOpenGL::ClearColorSet(const ColorRGBA8& color)
{
   // A held-back clear must use the colour it was asked in, so it is sent first. Bumping
   // viewChanges keeps the next frame from being taken for a repeat.
   if (!ColorsEqual(color, clearColor))
   {
      // A clear held back must still clear in the colour it was asked in.
      DrawsSend();
      ++viewChanges;
   }
   clearColor = color;
   glClearColor(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
}

void ScreenOpenGL::DrawRecordMatrixSet(DrawRecord* draw)
{
   // The record keeps the model-view in force when the draw was made, because the stack may change
   // before the draw is sent; with an empty stack it keeps the identity.
   if (matrixStack.count > 0)
   {
      draw->modelView = MatrixTopGet();
   }
   else
   {
      MatrixIdentitySet(&draw->modelView);
   }
}

void ScreenOpenGL::DrawAdd(const DrawRecord& draw)
{
   // Each draw counts as two triangles, since it is one four-vertex strip.
   trianglesThisFrame += 2;
   if (!clearedThisFrame)
   {
      // Drawn outside a frame: the back buffer no longer holds the frame last drawn.
      shownValid = 0;
      DrawSend(draw);
      return;
   }
   if (!frameDraws.Insert(draw, frameDraws.count))
   {
      // Without room to hold the frame, it is drawn as it comes and never taken for a repeat.
      frameRecordIncomplete = 1;
      DrawsSend();
      DrawSend(draw);
      return;
   }
   // Once the frame has gone out early, later draws follow at once so that their order holds.
   if (frameDrawsSent)
   {
      DrawSend(draw);
   }
}

void ScreenOpenGL::DrawSend(const DrawRecord& draw)
{
   // The state is set step by step (program, model-view, colour, arrays), and each step skips what
   // is already current.
   ShaderProgramSet(draw.textured != 0, false);
   if (!modelViewSentValid || std::memcmp(&modelViewSent, &draw.modelView, sizeof(MatrixEntry)) != 0)
   {
      float matrix[16];
      MatrixTo4x4(draw.modelView, matrix);
      glUniformMatrix4fv(uniformModelView, 1, GL_FALSE, matrix);
      modelViewSent = draw.modelView;
      modelViewSentValid = 1;
   }
   ColorSet(draw.color, false, draw.additive);
   if (draw.textured)
   {
      VertexAttributeArraysSet(VERTEX_ARRAY_POSITION | VERTEX_ARRAY_TEXCOORD);
      glBindTexture(GL_TEXTURE_2D, draw.textureName);
      Texture::ParametersApply();
      // Textured vertices are five floats (20 bytes), position xyz followed by texture uv; flat
      // vertices are three floats (12 bytes).
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 20, draw.vertices);
      glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 20, draw.vertices + 3);
   }
   else
   {
      VertexAttributeArraysSet(VERTEX_ARRAY_POSITION);
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 12, draw.vertices);
   }
   // An opaque draw replaces what lies below exactly as blending would; without blending the
   // renderer need not read the pixels it covers, which a software renderer feels on a backdrop.
   if (draw.opaque)
   {
      glDisable(GL_BLEND);
   }
   // Four vertices in a triangle strip make one quad.
   glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
   if (draw.opaque)
   {
      glEnable(GL_BLEND);
   }
}

void ScreenOpenGL::BoxFilledDraw(const Box2F& boxGiven, const ColorRGBA8& color, float additive,
                                 const Box2F* clip)
{
   Box2F box = boxGiven;
   if (clip)
   {
      // The box is clipped before it is recorded, and an empty overlap draws nothing.
      const float left = std::max(box.x, clip->x);
      const float top = std::max(box.y, clip->y);
      const float right = std::min(box.x + box.width, clip->x + clip->width);
      const float bottom = std::min(box.y + box.height, clip->y + clip->height);
      if (right <= left || bottom <= top)
      {
         return;
      }
      box = Box2F{left, top, right - left, bottom - top};
   }
   // A box without a positive width or height, NaN included, draws nothing.
   if (!(box.width > 0.0f) || !(box.height > 0.0f))
   {
      return;
   }
   DrawRecord draw{};
   DrawRecordMatrixSet(&draw);
   // The vertex order is top-left, bottom-left, top-right, bottom-right, which the strip joins
   // into two triangles.
   const float vertices[12] = {box.x,
                               box.y,
                               0.0f,
                               box.x,
                               box.y + box.height,
                               0.0f,
                               box.x + box.width,
                               box.y,
                               0.0f,
                               box.x + box.width,
                               box.y + box.height,
                               0.0f};
   std::memcpy(draw.vertices, vertices, sizeof(vertices));
   draw.additive = additive;
   draw.color = color;
   // A box counts as opaque only at full alpha with no additive part; DrawSend then turns blending
   // off for it.
   draw.opaque = color.a == 255 && additive == 0.0f ? 1 : 0;
   DrawAdd(draw);
}

void ScreenOpenGL::TexturedQuadDraw(Texture* texture, const float vertices[20], const ColorRGBA8& color,
                                    float additive)
{
   DrawRecord draw{};
   DrawRecordMatrixSet(&draw);
   std::memcpy(draw.vertices, vertices, sizeof(draw.vertices));
   draw.additive = additive;
   // A null texture records texture name 0 and is never opaque.
   draw.textureName = texture ? texture->name : 0;
   draw.color = color;
   draw.textured = 1;
   // An opaque texture in an opaque colour replaces what lies below exactly as blending would.
   draw.opaque = texture && texture->opaque && color.a == 255 && additive == 0.0f ? 1 : 0;
   DrawAdd(draw);
}

void ScreenOpenGL::FrameRead(u8* pixels, i32 width, i32 height, i32 format)
{
   // Only the current client size can be read. Any other size, a null buffer or a format other
   // than 0 or 1 returns with the buffer untouched.
   if (!pixels || width != clientWidth || height != clientHeight || (format != 0 && format != 1))
   {
      return;
   }
   // Draws held back in this frame belong in what is read.
   DrawsSend();
   glFinish();
   // The back buffer of the finished frame: after a swap the front buffer may read as zeros.
   glReadBuffer(GL_BACK);
   glPixelStorei(GL_PACK_ALIGNMENT, 4);
   glPixelStorei(GL_PACK_ROW_LENGTH, 0);
   glPixelStorei(GL_PACK_SKIP_ROWS, 0);
   glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
   const i32 bytesPerPixel = format == 0 ? 3 : 4;
   const GLenum glFormat = format == 0 ? GL_RGB : GL_RGBA;
   // GL rows start at the bottom, so output row 0 reads GL row height - 1. The buffer ends up top
   // row first, with rows packed width * bytesPerPixel bytes apart.
   for (i32 row = 0; row < height; ++row)
   {
      glReadPixels(0, height - 1 - row, width, 1, glFormat, GL_UNSIGNED_BYTE,
                   pixels + static_cast<size_t>(row) * width * bytesPerPixel);
   }
}

void ScreenOpenGL::MatrixStackInit()
{
   matrixStack = Table<MatrixEntry>(allocatorHeaps[heapId]);
   // At least 32 entries are reserved, and the identity at the bottom is the model-view with no
   // transform.
   if (matrixStack.capacity < 32)
   {
      matrixStack.Reserve(32);
   }
   MatrixEntry identity;
   MatrixIdentitySet(&identity);
   matrixStack.Insert(identity, matrixStack.count);
   matricesChanged = 1;
}

void ScreenOpenGL::MatrixStackDeinit()
{
   // A new empty table on the same allocator replaces the old one and its entries.
   matrixStack = Table<MatrixEntry>(matrixStack.allocator);
}

void ScreenOpenGL::MatrixPush()
{
   // A push on an empty stack only restores the identity. Otherwise the top is duplicated, so the
   // changes that follow can be undone by MatrixPop.
   if (matrixStack.count == 0)
   {
      MatrixEntry identity;
      MatrixIdentitySet(&identity);
      matrixStack.Insert(identity, 0);
      return;
   }
   const MatrixEntry top = MatrixTopGet();
   matrixStack.Insert(top, matrixStack.count);
}

void ScreenOpenGL::MatrixPop()
{
   // A change is flagged even when the popped entry equalled the one below it.
   matricesChanged = 1;
   if (matrixStack.count > 0)
   {
      matrixStack.SizeSet(matrixStack.count - 1);
   }
   // The stack never runs empty: the identity comes back.
   if (matrixStack.count == 0)
   {
      MatrixEntry identity;
      MatrixIdentitySet(&identity);
      matrixStack.Insert(identity, 0);
   }
}

void ScreenOpenGL::MatrixRotate(const float quaternion[4])
{
   MatrixEntry rotation;
   MatrixFromQuaternion(&rotation, quaternion);
   // The top is copied first, so the product top × rotation is formed from the copy while the
   // result is written into the top.
   const MatrixEntry top = MatrixTopGet();
   MatrixMultiply(&MatrixTopGet(), top, rotation);
   matricesChanged = 1;
}

void ScreenOpenGL::MatrixTranslate(float x, float y)
{
   MatrixEntry& top = MatrixTopGet();
   // The translation column (entries 9 to 11) gains x times the first column and y times the
   // second, so the move follows the current local axes. After MatrixScale(2, 2),
   // MatrixTranslate(10, 0) moves 20 units.
   for (i32 r = 0; r < 3; ++r)
   {
      top.e[9 + r] += x * top.e[r] + y * top.e[3 + r];
   }
   top.kind &= ~static_cast<u32>(MATRIX_KIND_NO_TRANSLATION);
   matricesChanged = 1;
}

void ScreenOpenGL::MatrixScale(float sx, float sy)
{
   MatrixEntry& top = MatrixTopGet();
   // The first two columns are scaled and the translation is left as it is, so the scaling happens
   // about the current origin.
   for (i32 r = 0; r < 3; ++r)
   {
      top.e[r] *= sx;
      top.e[3 + r] *= sy;
   }
   top.kind &= ~static_cast<u32>(MATRIX_KIND_UNIT_SCALE);
   matricesChanged = 1;
}

i32 ScreenOpenGL::MaxTextureSizeProbe()
{
   // Both dimensions are probed with the same square proxy, so both get the same size, and the
   // smaller of the two is returned.
   maxTextureWidth = ProxySizeProbe();
   maxTextureHeight = ProxySizeProbe();
   return std::min(maxTextureWidth, maxTextureHeight);
}
} // namespace Corvale
