// pe32_call(function, self, args, count, misalign, removed): calls `function` with `count` 32-bit
// words from `args` pushed as a 32-bit Windows caller pushes them, `self` in ECX (the object of a
// member function; unused otherwise), and the stack pointer at the call instruction `misalign`
// bytes below a 16-byte boundary (a Windows caller keeps 4 bytes only). Stores at `removed` how
// many bytes of arguments the callee took off the stack (none for cdecl, all of them for stdcall
// and thiscall); the stack is restored from the frame afterwards whatever the callee did. EAX, EDX
// and ST(0) are left as the callee returned them, so the same code serves pe32_call_float.
    .text
    .globl pe32_call
    .globl pe32_call_float
    .type pe32_call, @function
    .type pe32_call_float, @function
pe32_call:
pe32_call_float:
    push %ebp
    mov %esp, %ebp
    push %ebx
    push %esi
    push %edi
    mov 16(%ebp), %esi
    mov 20(%ebp), %ecx
    mov %esp, %ebx
    lea 0(,%ecx,4), %edi
    sub %edi, %ebx
    and $-16, %ebx
    sub 24(%ebp), %ebx
    mov %ebx, %esp
    mov %esp, %edi
    cld
    rep movsl
    mov 12(%ebp), %ecx
    mov 8(%ebp), %esi
    call *%esi
    mov %esp, %ecx
    sub %ebx, %ecx
    mov 28(%ebp), %esi
    mov %ecx, (%esi)
    lea -12(%ebp), %esp
    pop %edi
    pop %esi
    pop %ebx
    pop %ebp
    ret
    .size pe32_call, . - pe32_call

    .section .note.GNU-stack, "", @progbits
